#pragma once
// The configuration editor as a model: the options of the base (table
// SYSProfile) by configuration and variable, the value being edited with its
// modified flag, and the rebuilding of the key value lists.  The window
// `fConfig` is a view of it.
#include <QString>
#include <QStringList>
#include <optional>

namespace velarin {

class IdeaBase;

class ConfigEditor {
public:
    explicit ConfigEditor(IdeaBase& base) : m_base(base) {}

    // The configurations the combo lists: "STD" and "ANALYSE", options of the
    // base, and "SAUVEGARDE", the backup settings of its IDEES.ini.
    static QStringList configurations();
    // The variables of a configuration, sorted, those named "SYS..." left out.
    // A reading error is reported and gives what was read.
    QStringList listVariables(const QString& configuration);

    // A variable is chosen: its value; the modified flag is cleared.
    QString chooseVariable(const QString& configuration, const QString& variable);
    // The person changed the value box.
    void valueEdited()
    {
        m_modified = true;
        m_declined = false;
    }
    bool modified() const { return m_modified; }
    // The value box is left (or the window closes) with a changed value: asks
    // whether to save it and saves it on Yes.  On No the flag stays set.
    void leaveValueBox(const QString& configuration, const QString& variable, const QString& value);
    // The window closes: asks as leaving the box does, unless the person
    // already declined to save this change.
    void closing(const QString& configuration, const QString& variable, const QString& value);

    // Whether options may be changed (the base is not read-only).
    bool mayChange() const;
    // "Réinitialiser": asks, then rebuilds the key value lists of section
    // "STD"; the variables written, or nothing when the person declined.
    std::optional<QStringList> rebuildKeyLists();

    static const QString kKeySection;
    static const QString kBackupSection;

private:
    static bool backupSettings(const QString& configuration);

    IdeaBase& m_base;
    bool m_modified = false;
    bool m_declined = false; // "No" to saving the change as it stands
};

} // namespace velarin
