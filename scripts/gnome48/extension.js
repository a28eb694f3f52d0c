// GNOME Shell 45 and later load extensions as modules.
import * as Main from 'resource:///org/gnome/shell/ui/main.js';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

export default class UnsafeMode extends Extension {
    enable() {
        global.context.unsafe_mode = true;
        const hide = () => Main.overview.hide();
        if (Main.layoutManager._startingUp)
            this._id = Main.layoutManager.connect('startup-complete', hide);
        else
            hide();
    }

    disable() {
        global.context.unsafe_mode = false;
        if (this._id)
            Main.layoutManager.disconnect(this._id);
        this._id = 0;
    }
}
