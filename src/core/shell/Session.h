#pragma once
// The program's one session: the flags that every part reads, the services that
// talk to the person, and the open base's directory.  Tests build a fresh one.
#include "core/shell/AppSettings.h"
#include "core/shell/Clock.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/OpenedBaseSettings.h"
#include "core/shell/StatusIndicator.h"

#include <QString>
#include <memory>

namespace velarin {

struct BaseStack;
class IdeaBase;
class KeyAnalyzer;
class SessionTracker;

struct SessionState {
    bool starting = true;        // until the main window is shown; again while closing
    bool dialogCancelled = false;
    QString baseDirectory;       // directory of the open base, no trailing "/"
    QString dialogDirectory;
    bool exclusiveMode = false;
    bool readOnlyMode = false;
    bool menusComplete = true;
    qint16 saveTimeUnits = 100;
    bool trackerOn = false;
    DayCount lastAutoSave = 0;
    DayCount lastTitleKey = 0;
    bool titleSyncPending = false;
    qint16 pendingRequest = 0;
    QString requestTarget;
    DayCount sessionStart = 0;
    // Defaults given to new outlines, texts and ideas.
    QString outlineFileName = QStringLiteral("Prov.pln");
    QString textFileName = QStringLiteral("PROV.DOC");
    QString ownerPseudonym = QStringLiteral("Indéterminé");
    QString ownerCode = QStringLiteral("XXXXXXXX");
    QString wordVersion = QStringLiteral("6");
    // The application title: the main window's caption until a base is open.
    // Every other window states its own caption; the title is never added to them.
    QString applicationTitle = QStringLiteral("Morvelle version 2.NTi béta");
};

class Session {
public:
    Session(Interaction& ui, const Clock& clock,
            const QString& profilePath = AppSettings::defaultProfilePath());
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    SessionState state;

    Interaction& ui() { return m_ui; }
    const Clock& clock() const { return m_clock; }
    DayCount now() const { return m_clock.now(); }
    ErrorReporter& reporter();
    StatusIndicator& status();
    const AppSettings& settings() const { return m_settings; }
    AppSettings& settings() { return m_settings; }

    // The profile keys read at start: the crash tracker, audible beeps, the
    // automatic save interval and the word processor's version.
    void readStartupProfile();
    // Sets the base directory of the session and of the per-base settings.
    void setBaseDirectory(const QString& directory);

    // The idea base of the session with its services, the key analyser
    // whose lists each opening rebuilds, the crash tracker, and the settings read
    // at the last opening (storage/base/BaseOpening.h opens the base).
    IdeaBase& ideaBase();
    KeyAnalyzer& keyAnalyzer();
    SessionTracker& tracker();
    OpenedBaseSettings baseSettings;

private:
    Interaction& m_ui;
    const Clock& m_clock;
    std::unique_ptr<BaseStack> m_stack;
    AppSettings m_settings;
    std::unique_ptr<KeyAnalyzer> m_analyzer;
    std::unique_ptr<SessionTracker> m_tracker;
};

} // namespace velarin
