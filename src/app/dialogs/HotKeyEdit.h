#pragma once

#include <QLineEdit>

namespace lumivane {

// The options dialog's hot key editor: pressing a combination sets it. A
// key alone, Ctrl with a key or Ctrl and Shift with a key are taken as
// typed; any other combination becomes Ctrl with the key. Backspace or
// Delete alone clear it; Tab and Shift+Tab still move the focus. The text
// shows the combination as menu shortcuts are written ("Strg+Umschalt+K"),
// "Keine" when no key is set.
class HotKeyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit HotKeyEdit(QWidget* parent = nullptr);

    // The stored encoding of the combination (see HotKeyValue.h); 0 for none.
    int HotKey() const { return FValue; }
    void SetHotKey(int value);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int FValue = 0;
};

} // namespace lumivane
