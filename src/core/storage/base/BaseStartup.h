#pragma once
// The base of the program's start: the directory of an outline file named on the
// command line, else the directory dialog until a base opens or the person
// cancels; then the outline file named by "PlanAuto" in the base's settings.
#include "core/storage/base/BaseOpening.h"

#include <functional>

namespace velarin {

class BaseStartup {
public:
    BaseStartup(Session& session, BaseOpening& opening, BaseDirectoryDialog& dialog)
        : m_session(session), m_opening(opening), m_dialog(dialog) {}

    // Opens an outline file in the plan; set by whoever keeps the plan.
    std::function<bool(const QString& path)> loadOutline;

    // True when a base is open; false when the person cancelled the dialog, and
    // the program ends.
    bool openStartupBase(const QStringList& arguments);

    // The outline file loaded at start, to show once the main window is shown;
    // empty when none.
    const QString& outlineToShow() const { return m_outlineToShow; }

    // The outline file that the command line names: its first argument when it
    // names an existing file, as an absolute path; empty otherwise.
    static QString commandLineOutline(const QStringList& arguments);

private:
    bool openOutlineBase(const QString& outline);
    void openAutomaticOutline();
    void load(const QString& path);

    Session& m_session;
    BaseOpening& m_opening;
    BaseDirectoryDialog& m_dialog;
    QString m_outlineToShow;
};

} // namespace velarin
