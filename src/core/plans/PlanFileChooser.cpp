/*
 * Turns the text of the name box into one outcome: a new list pattern, a return to the list, a
 * refusal shown by a message, or an accepted full path. Only the file-name part of the typed text
 * is kept, and the path is always rebuilt inside the base directory with QDir::filePath. Before
 * accepting, it asks whether to create a missing file or replace an existing one when saving.
 */
#include "core/plans/PlanFileChooser.h"

#include <QDir>
#include <QFileInfo>

namespace velarin {

PlanFileChooser::PlanFileChooser(QString baseDirectory, QString caption, Interaction& ui)
    : m_directory(std::move(baseDirectory)), m_caption(std::move(caption)), m_ui(ui)
{
    // Trailing slashes are dropped, but a lone "/" is kept. This keeps the length compared in
    // confirm the length of the directory alone.
    while (m_directory.size() > 1 && m_directory.endsWith(u'/'))
        m_directory.chop(1);
}

QString PlanFileChooser::nameForPattern(const QString& pattern) const
{
    return QDir(m_directory).filePath(pattern);
}

QString PlanFileChooser::nameForFile(const QString& fileName) const
{
    return QDir(m_directory).filePath(fileName);
}

bool PlanFileChooser::ask(const QString& question) const
{
    return m_ui.showMessage(question, Msg::YesNo | Msg::Question | Msg::SecondButtonDefault, kAppTitle)
           == Msg::AnswerYes;
}

PlanFileChooser::Result PlanFileChooser::confirm(const QString& typed) const
{
    Result result;
    const QString text = typed.size() < m_directory.size() ? nameForPattern() : typed;
    // Any directory typed before the last slash is ignored, so a file outside the base directory
    // cannot be designated.
    QString name = text.mid(text.lastIndexOf(u'/') + 1);
    if (name.isEmpty() || name == QStringLiteral("..")) {
        result.outcome = Outcome::ShowList;
        return result;
    }
    // "notes" becomes "notes.pln" (9 characters, accepted), but "abcdefghi" becomes
    // "abcdefghi.pln" (13 characters, refused below).
    if (!name.contains(u'.'))
        name += QStringLiteral(".pln");
    if (name.size() >= kMaxNameLength) {
        m_ui.showMessage(QStringLiteral("Nom de fichier trop grand : '") + name + u'\'',
                         Msg::Ok | Msg::Exclamation, kAppTitle);
        return result;
    }
    if (name.contains(u'*') || name.contains(u'?')) {
        result.outcome = Outcome::NewPattern;
        result.pattern = name;
        return result;
    }
    const QString path = nameForFile(name);
    const bool exists = QFileInfo::exists(path);
    // Opening and merging need an existing file. Saving instead asks before creating one.
    if (!exists && m_caption != kSaveCaption) {
        m_ui.showMessage(QStringLiteral("Pas trouvé : ") + name, Msg::Ok | Msg::Exclamation, kAppTitle);
        return result;
    }
    if (!exists && !ask(QStringLiteral("Nouveau : ") + name + u'?'))
        return result;
    if (exists && m_caption == kSaveCaption) {
        // The file stays until the plan is written: saving keeps it as the ".BAK"
        // copy, and a failed save leaves it in place.
        if (!ask(QStringLiteral("Remplacer le fichier existant déjà : ") + name + u'?'))
            return result;
        // Tells the caller the replace question was already answered, so it is not asked twice.
        result.replaceConfirmed = true;
    }
    result.outcome = Outcome::Accepted;
    result.path = path;
    return result;
}

} // namespace velarin
