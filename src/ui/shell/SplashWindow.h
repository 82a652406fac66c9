#pragma once
// "Bienvenue": the black window shown while the program starts.
#include <QWidget>

namespace velarin::ui {

class SplashWindow : public QWidget {
public:
    SplashWindow();
};

} // namespace velarin::ui
