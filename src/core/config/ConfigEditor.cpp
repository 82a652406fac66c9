/*
 * Backs the configuration window. The SAUVEGARDE configuration is served from IDEES.ini through
 * the backup settings functions; other configurations come from table SYSProfile through
 * BaseOptions. m_modified and m_declined track whether the shown value was edited and whether
 * saving it was declined. chooseVariable clears both, valueEdited sets the first and clears the
 * second, and a successful save clears m_modified. rebuildKeyLists asks, takes a backup before the
 * risk, then runs KeyListRebuild.
 */
#include "core/config/ConfigEditor.h"

#include "core/backup/BackupSettings.h"
#include "core/backup/BaseBackup.h"
#include "core/shell/AppSettings.h"
#include "core/config/KeyListRebuild.h"
#include "core/shell/ErrorReporter.h"
#include "core/storage/base/BaseOptions.h"
#include "core/storage/Database.h"
#include "core/storage/DbError.h"
#include "core/storage/FrenchOrder.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin {

const QString ConfigEditor::kKeySection = QStringLiteral("STD");
const QString ConfigEditor::kBackupSection = QStringLiteral("SAUVEGARDE");

QStringList ConfigEditor::configurations() { return {kKeySection, QStringLiteral("ANALYSE"), kBackupSection}; }

bool ConfigEditor::backupSettings(const QString& configuration)
{
    // Trimmed and case-insensitive, so "sauvegarde " also selects the backup settings.
    return configuration.trimmed().compare(kBackupSection, Qt::CaseInsensitive) == 0;
}

QStringList ConfigEditor::listVariables(const QString& configuration)
{
    if (backupSettings(configuration))
        return backupSettingNames();
    QStringList names;
    Database* db = m_base.database();
    // Without an open database the list is empty.
    if (!db)
        return names;
    try {
        auto reader = db->openReader(
            QStringLiteral("SELECT SYSProfileVar FROM SYSProfile WHERE UCase(SYSConfig) = UCase(?)"),
            {configuration.trimmed()});
        while (reader->next()) {
            const QString name = reader->value(0).toString().trimmed();
            // Empty names and names starting with "SYS" (case-sensitive here) are dropped.
            if (!name.isEmpty() && !name.startsWith(QLatin1String("SYS")))
                names << name;
        }
    } catch (const DbError& e) {
        m_base.errors().reportError(
            QStringLiteral("Erreur pendant la lecture de la table de configuration.\r\n") + e.description(), true);
    }
    FrenchOrder::sort(names);
    return names;
}

QString ConfigEditor::chooseVariable(const QString& configuration, const QString& variable)
{
    m_modified = false;
    m_declined = false;
    if (backupSettings(configuration))
        return backupSettingValue(readBackupSettings(*baseSettingsOf(m_base)), variable.trimmed());
    try {
        return BaseOptions(m_base).readOption(configuration.trimmed(), variable.trimmed());
    } catch (const DbError& e) {
        m_base.errors().reportError(e.description());
        return {};
    }
}

void ConfigEditor::leaveValueBox(const QString& configuration, const QString& variable, const QString& value)
{
    // Nothing is asked when the value is unchanged, the base is read-only, or no variable is
    // chosen.
    if (!m_modified || !mayChange() || variable.trimmed().isEmpty())
        return; // without a variable there is nothing to store
    const QString question = QStringLiteral("Voulez-vous enregistrer la nouvelle valeur de la variable ") +
                             configuration + QStringLiteral(":") + variable;
    if (m_base.errors().showMessage(question, Msg::YesNo + Msg::Question) != Msg::AnswerYes) {
        // Declining keeps m_modified set but makes closing skip the question until the value is
        // edited again.
        m_declined = true;
        return;
    }
    if (!backupSettings(configuration)) {
        BaseOptions(m_base).writeOption(configuration.trimmed(), variable.trimmed(), value.trimmed());
    } else if (const QString fault = writeBackupSetting(*baseSettingsOf(m_base), variable.trimmed(), value);
               !fault.isEmpty()) {
        m_base.errors().reportError(fault, true);
        return;
    }
    m_modified = false;
}

void ConfigEditor::closing(const QString& configuration, const QString& variable, const QString& value)
{
    if (!m_declined)
        leaveValueBox(configuration, variable, value);
}

bool ConfigEditor::mayChange() const { return !m_base.readOnly(); }

std::optional<QStringList> ConfigEditor::rebuildKeyLists()
{
    if (!mayChange())
        return std::nullopt;
    // The backup is taken only after Yes; beforeRisk returning false, when the person chose to
    // stop, gives nullopt just as declining does.
    if (m_base.errors().showMessage(KeyListRebuild::kConfirmText, Msg::YesNo + Msg::Question) != Msg::AnswerYes
        || !BaseBackup(m_base).beforeRisk())
        return std::nullopt;
    m_modified = false;
    return KeyListRebuild(m_base).run();
}

} // namespace velarin
