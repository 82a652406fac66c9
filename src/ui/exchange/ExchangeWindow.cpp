/*
 * Provides the application-modal progress window of an exchange. start sets the caption, line and
 * path, then shows the window centred; showCounters and showReport update it, and takeStop polls
 * the Stop button. Stop does not close the window: reject only sets a flag that the next takeStop
 * reads and clears.
 */
#include "ui/exchange/ExchangeWindow.h"

#include "core/shell/EventYield.h"
#include "ui/shell/WindowUtils.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velarin::ui {

ExchangeWindow::ExchangeWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Impex2"));
    // Above every window of the program, and nothing else typed while ideas
    // are copied: the idea shown waits for the end.  (Not kept above by the
    // window system, so that the question of "&Stop" shows over it.)
    setWindowModality(Qt::ApplicationModal);
    m_line = label("Label1", QString());
    m_path = label("Panel3D1", QString());
    m_path->setFrameShape(QFrame::Panel);
    m_path->setFrameShadow(QFrame::Sunken);
    auto* counters = new QFormLayout;
    // captions, names and m_counters are parallel arrays of four, in row order: added, updated,
    // known, failed.
    const QString captions[4] = {ExchangeTexts::kAdded, ExchangeTexts::kUpdated, ExchangeTexts::kKnown,
                                 ExchangeTexts::kFailed};
    const char* names[4] = {"LblNew", "LblUpdated", "LblKnown", "LblErrors"};
    for (int i = 0; i < 4; ++i) {
        // Each counter shows "ND" until the first showCounters.
        m_counters[i] = label(names[i], QStringLiteral("ND"));
        counters->addRow(captions[i], m_counters[i]);
    }
    m_report = label("LblReport", QString());
    m_report->setWordWrap(true);
    m_report->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_report->hide();
    auto* stop = new QPushButton(QStringLiteral("&Stop"), this);
    stop->setObjectName(QStringLiteral("CmdStop"));
    connect(stop, &QPushButton::clicked, this, &ExchangeWindow::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_line);
    layout->addWidget(m_path);
    layout->addLayout(counters);
    layout->addWidget(m_report);
    layout->addWidget(stop, 0, Qt::AlignCenter);
    setMinimumWidth(420);
}

QLabel* ExchangeWindow::label(const char* name, const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

void ExchangeWindow::start(ExchangeDirection direction, const QString& path)
{
    // A stop left over from an earlier run is cleared before the window shows.
    m_stop = false;
    setWindowTitle(ExchangeTexts::caption(direction));
    m_line->setText(ExchangeTexts::line(direction));
    m_path->setText(path);
    m_report->hide();
    adjustSize(); // the whole path shows
    show();
    centerForm(this);
}

void ExchangeWindow::showCounters(const ExchangeCounters& c)
{
    const int values[4] = {c.added, c.updated, c.known, c.failed};
    for (int i = 0; i < 4; ++i)
        m_counters[i]->setText(ExchangeTexts::counter(c, values[i]));
}

void ExchangeWindow::showReport(const QString& path)
{
    m_report->setText(ExchangeTexts::reportLine(path));
    m_report->show();
}

bool ExchangeWindow::takeStop()
{
    // Letting pending events run once means a click on Stop during a long copy reaches reject
    // before the flag is read.
    yieldOnce();
    const bool pressed = m_stop;
    // The flag is cleared as it is read, so each press is reported once.
    m_stop = false;
    return pressed;
}

// This overrides QDialog's reject, so Stop and Escape raise the flag without closing the dialog.
void ExchangeWindow::reject() { m_stop = true; }

} // namespace velarin::ui
