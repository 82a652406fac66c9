#pragma once
// "Impex2": the window of a transfer between bases, above the other windows,
// with the exchange base, the four counters, the file that lists the ideas
// that could not be copied (once there is one) and "&Stop".
#include "core/exchange/ExchangeProgress.h"

#include <QDialog>

class QLabel;

namespace velarin::ui {

class ExchangeWindow final : public QDialog {
public:
    ExchangeWindow();

    void start(ExchangeDirection direction, const QString& path);
    void showCounters(const ExchangeCounters& counters);
    // The file where the ideas that could not be copied are listed.
    void showReport(const QString& path);
    // Lets pending events run; true when "&Stop" was pressed since the last call.
    bool takeStop();

protected:
    void reject() override; // Escape presses "&Stop"

private:
    QLabel* label(const char* name, const QString& text);

    QLabel* m_line;
    QLabel* m_path;
    QLabel* m_counters[4];
    QLabel* m_report;
    bool m_stop = false;
};

// The window as the transfers see it.
class ExchangeWindowProgress final : public ExchangeProgress {
public:
    explicit ExchangeWindowProgress(ExchangeWindow& window) : m_window(window) {}
    void open(ExchangeDirection direction, const QString& path) override { m_window.start(direction, path); }
    void showCounters(const ExchangeCounters& counters) override { m_window.showCounters(counters); }
    bool stopPressed() override { return m_window.takeStop(); }
    void showReport(const QString& path) override { m_window.showReport(path); }
    void close() override { m_window.hide(); }

private:
    ExchangeWindow& m_window;
};

} // namespace velarin::ui
