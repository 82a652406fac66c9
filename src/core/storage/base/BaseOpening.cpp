/*
 * Opens and switches idea bases for a Session and tells the windows through BaseOpeningViews. The
 * dialog methods write the chosen directory and modes into SessionState and call
 * openBaseAndLoadOptions. It picks a full opening (close, open, query menus, loadSettings) or a
 * reopen in the new mode that keeps the settings. OpenedBaseSettings holds what was last opened,
 * and comparing it with SessionState picks the path. A failed opening clears openedDirectory, so
 * the next call opens afresh.
 */
#include "core/storage/base/BaseOpening.h"

#include "core/keys/AnalysisLists.h"
#include "core/shell/Session.h"
#include "core/shell/SessionTracker.h"
#include "core/shell/StatusIndicator.h"
#include "core/backup/BaseBackup.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/pg/ServerConsent.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace velarin {

namespace {

// A count read from a settings file: negative and huge values are kept in range.
int toCount(double number)
{
    // The cast drops any fraction: -5 gives 0, 12.7 gives 12 and 3e12 gives 1e9.
    return static_cast<int>(std::clamp(number, 0.0, 1.0e9));
}

} // namespace

bool BaseOpening::chooseBaseDirectory(BaseDirectoryDialog& dialog)
{
    SessionState& state = m_session.state;
    // The dialog starts from the current base directory.
    state.dialogDirectory = state.baseDirectory;
    QString directory = state.dialogDirectory;
    bool exclusive = state.exclusiveMode;
    bool readOnly = state.readOnlyMode;
    if (!dialog.choose(directory, exclusive, readOnly)) {
        state.dialogCancelled = true;
        // A cancel returns true so that chooseUntilDone stops; the flag tells the caller it was a
        // cancel.
        return true;
    }
    state.exclusiveMode = exclusive;
    state.readOnlyMode = readOnly;
    // Blank input gives an empty directory; otherwise it is trimmed and cleaned, so " /a/../b "
    // becomes "/b".
    state.dialogDirectory = directory.trimmed().isEmpty() ? QString() : QDir::cleanPath(directory.trimmed());
    state.dialogCancelled = false;
    m_session.setBaseDirectory(state.dialogDirectory);
    // Not forced: the same directory as before reopens the base only when a mode changed.
    return openBaseAndLoadOptions(false);
}

bool BaseOpening::chooseUntilDone(BaseDirectoryDialog& dialog)
{
    // The loop ends on a cancel or on a successful opening; a failed opening shows the dialog
    // again.
    while (!chooseBaseDirectory(dialog)) {
    }
    return !m_session.state.dialogCancelled;
}

bool BaseOpening::chooseAnotherBase(BaseDirectoryDialog& dialog)
{
    SessionState& state = m_session.state;
    // The previous directory and modes are kept here, because the dialog overwrites the state.
    const QString directory = state.baseDirectory;
    const bool exclusive = state.exclusiveMode;
    const bool readOnly = state.readOnlyMode;
    if (chooseUntilDone(dialog))
        return true;
    // The previous base is restored only when a failed opening left no base open and there was a
    // previous directory.
    if (!m_session.ideaBase().isOpen() && !directory.isEmpty()) {
        state.baseDirectory = directory;
        state.exclusiveMode = exclusive;
        state.readOnlyMode = readOnly;
        // The opening is forced, and its result is ignored: false still tells the caller that
        // nothing new was opened.
        openBaseAndLoadOptions(true);
    }
    return false;
}

bool BaseOpening::openBaseAndLoadOptions(bool force)
{
    const BusyGuard busy(m_session.status(), QStringLiteral("Initialisations en cours"));
    SessionState& state = m_session.state;
    m_session.setBaseDirectory(state.baseDirectory);
    const OpenedBaseSettings& opened = m_session.baseSettings;
    // Forced, a new directory or a closed base each take the full opening. The same directory with
    // a changed mode only reopens. Otherwise nothing is reopened and the result stays true.
    bool result = true;
    // A base that is not open any more (a failed opening) is opened afresh.
    if (force || state.baseDirectory != opened.openedDirectory || !m_session.ideaBase().isOpen())
        result = openAnotherBase();
    else if (state.exclusiveMode != opened.openedExclusive || state.readOnlyMode != opened.openedReadOnly)
        result = reopenInNewMode();
    // The edit commands and list order are set on every path, even after a failed opening.
    m_views.showEditCommands(state.readOnlyMode);
    m_session.baseSettings.ideaListOrder = kListOrder;
    m_views.setIdeaListOrder(kListOrder);
    return result;
}

bool BaseOpening::openAnotherBase()
{
    SessionState& state = m_session.state;
    m_views.prepareMenus(state.exclusiveMode);
    // This is set to true here and rewritten from the profile in loadSettings.
    state.menusComplete = true;
    // At start no base is open yet, so nothing is closed or cleared.
    if (!state.starting) {
        closeBase();
        m_views.clearQueryMenus();
    }
    // On failure the query menus have already been cleared and the secondary windows stay as they
    // are.
    if (!openIdeaBase())
        return false;
    if (!state.starting)
        m_views.closeSecondaryWindows();
    m_views.buildQueryMenus(QueryMenuItems::fromTableList(m_session.ideaBase().tableList()));
    loadSettings();
    return true;
}

// Only the mode changed: the base is opened again, its settings are kept.  The
// key lists depend on whether the base may be written, so they follow that mode.
bool BaseOpening::reopenInNewMode()
{
    // This is compared before reopening, since rememberOpened runs only afterwards.
    const bool readOnlyChanged = m_session.state.readOnlyMode != m_session.baseSettings.openedReadOnly;
    closeBase();
    if (!openIdeaBase())
        return false;
    // The lists are reloaded only when read-only changed; a change of exclusive mode alone keeps
    // them.
    if (readOnlyChanged)
        AnalysisLists::load(m_session.keyAnalyzer(), m_session.ideaBase(), m_session.settings());
    rememberOpened();
    m_views.applyMenuSet(m_session.state.menusComplete);
    return true;
}

void BaseOpening::closeBase()
{
    // The backup's closing step runs while the base is still open.
    BaseBackup(m_session.ideaBase()).atClosing();
    m_session.ideaBase().closeIdeaBase();
    m_views.baseClosed();
}

bool BaseOpening::openIdeaBase()
{
    const SessionState& state = m_session.state;
    IdeaBase& base = m_session.ideaBase();
    const IdeaBaseSettings settings = readIdeaBaseSettings(m_session.settings());
    // A server base needs consent; a refusal clears openedDirectory so that the next call takes
    // the full opening.
    if (!settings.connect.isEmpty()
        && !agreeToServer(state.baseDirectory, settings.connect, m_session.settings(), m_session.reporter())) {
        m_session.baseSettings.openedDirectory.clear();
        return false;
    }
    base.setSettings(settings);
    base.setBaseDirectory(state.baseDirectory);
    // The engine cannot hold a file it only reads for itself alone; a reader
    // needs no such hold, so read-only wins over exclusive.
    base.setMode({state.exclusiveMode && !state.readOnlyMode, state.readOnlyMode});
    // A directory proposed but not made yet (the first start) is made for the
    // base; it goes again when no base could be opened in it.
    const QString& directory = state.baseDirectory;
    const bool made = settings.connect.isEmpty() && !directory.isEmpty() && !QFileInfo::exists(directory)
                      && QDir().mkpath(directory);
    if (base.openIdeaBase())
        return true;
    // QDir::rmdir removes only an empty directory, so nothing placed there by others goes with it.
    if (made)
        QDir().rmdir(directory);
    // This is cleared so that the next openBaseAndLoadOptions opens the base afresh.
    m_session.baseSettings.openedDirectory.clear();
    return false;
}

void BaseOpening::loadSettings()
{
    SessionState& state = m_session.state;
    const AppSettings& settings = m_session.settings();
    // Order: list settings, the crash tracker check only when tracking is on, analysis options,
    // then the clip file.
    readListSettings();
    if (state.trackerOn)
        m_session.tracker().checkCrashTracker();
    readAnalysisSettings();
    checkClipFile();

    m_views.showObjectMenu(!settings.text(BaseKeys::Tavole::AppName).trimmed().isEmpty());
    m_views.setMainCaption(state.baseDirectory + QStringLiteral(" - ") + kAppTitle);
    // Stored as the negation of "complete": -1 for simplified menus.
    state.menusComplete = !settings.profileFlag(ProfileKeys::MenusComplets);
    m_views.applyMenuSet(state.menusComplete);

    QStringList names;
    // One name is read per protection key, in the keys' order.
    for (const BaseKey& key : BaseKeys::Protection::Mention)
        names << settings.text(key);
    m_session.baseSettings.protectionNames = names;
    m_views.fillProtectionList(names);

    KeyAnalyzer& analyzer = m_session.keyAnalyzer();
    // The known keys and stop words come from the base after readAnalysisSettings has set the
    // options.
    AnalysisLists::buildKnownKeys(analyzer, m_session.ideaBase());
    AnalysisLists::buildStopWords(analyzer, m_session.ideaBase());
    m_session.ideaBase().refreshIdeaCount();
    // The whole directory: a cut one would name another directory.
    settings.setProfileText(ProfileKeys::IniPath, state.baseDirectory);
    m_views.clearImportLists();
    // This is recorded last, so later calls compare against this opening.
    rememberOpened();
}

void BaseOpening::readListSettings()
{
    const AppSettings& settings = m_session.settings();
    OpenedBaseSettings& values = m_session.baseSettings;
    values.listFields = settings.text(BaseKeys::Donnees::ChampsPresentes);
    // Counts are clamped by toCount; the two dates are kept as read.
    values.gridMaxRows = toCount(settings.number(BaseKeys::Donnees::GrilleNombreMaxLignes));
    values.beforeDate = settings.number(BaseKeys::Donnees::AvantDate);
    values.afterDate = settings.number(BaseKeys::Donnees::ApresDate);
    values.referenceKeyRows = toCount(settings.number(BaseKeys::Donnees::RefPresenteNbClef));
    values.analysisFields = settings.text(BaseKeys::Analyse::AnalyseClassement);
    values.analysisReference = settings.flag(BaseKeys::Analyse::AnalyseReference);
}

void BaseOpening::readAnalysisSettings()
{
    m_session.keyAnalyzer().options = AnalysisLists::readOptions(m_session.settings());
}

void BaseOpening::checkClipFile()
{
    QString clip = m_session.settings().text(BaseKeys::Donnees::FichierClip).trimmed();
    // A relative clip name is resolved against the base directory, and QDir::filePath keeps an
    // absolute one unchanged. A missing file is reported and cleared, so clipFile is empty rather
    // than a dead path.
    if (!clip.isEmpty() && !QFileInfo::exists(QDir(m_session.state.baseDirectory).filePath(clip))) {
        clip.clear();
        m_session.reporter().reportError(QStringLiteral("Le fichier Clip mentionné n'est pas accessible."), true);
    }
    m_session.baseSettings.clipFile = clip;
}

void BaseOpening::rememberOpened()
{
    OpenedBaseSettings& opened = m_session.baseSettings;
    // These three values are what openBaseAndLoadOptions compares with SessionState.
    opened.openedDirectory = m_session.state.baseDirectory;
    opened.openedExclusive = m_session.state.exclusiveMode;
    opened.openedReadOnly = m_session.state.readOnlyMode;
}

} // namespace velarin
