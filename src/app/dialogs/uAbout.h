#pragma once

#include <QWidget>

namespace lumivane {

// "About": the program's picture and a read-only text with its name, maker,
// version and web page. It frees itself when closed.
class TformAbout : public QWidget {
    Q_OBJECT
public:
    explicit TformAbout(QWidget* parent = nullptr);

    // Shows the window, centred on the screen the first time, and brings it
    // to the front.
    void ShowAbout();

private:
    bool FPlaced = false;
};

} // namespace lumivane
