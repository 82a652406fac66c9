#pragma once
// "fPpale": the main window.
#include <QMainWindow>

#include <functional>

namespace velarin::ui {

class LegendLabel;

class MainWindow : public QMainWindow {
public:
    MainWindow();

    LegendLabel* legendPanel() const { return m_legend; }
    // Called when the window's close box is pressed; true lets the window close.
    std::function<bool()> onCloseBox;

    // The window's place at start: top left corner, full screen width, screen
    // height less 80 pixels.
    void placeAtStart();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    LegendLabel* m_legend;
};

} // namespace velarin::ui
