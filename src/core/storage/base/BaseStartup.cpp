/*
 * Picks the base at start. An outline file named as the first argument opens the base in its own
 * directory. Otherwise, or when that base fails to open, the base directory comes from the
 * profile's IniPath and the dialog runs until it is done, after which the PlanAuto outline is
 * loaded. load records a path in m_outlineToShow only when the loadOutline callback is set and
 * returns true.
 */
#include "core/storage/base/BaseStartup.h"

#include "core/shell/FileUtils.h"
#include "core/shell/Session.h"

#include <QDir>
#include <QFileInfo>

namespace velarin {

QString BaseStartup::commandLineOutline(const QStringList& arguments)
{
    if (arguments.isEmpty() || arguments.first().trimmed().isEmpty())
        return {};
    const QFileInfo file(arguments.first().trimmed());
    // A directory or a missing path gives an empty result.
    return file.isFile() ? file.absoluteFilePath() : QString();
}

bool BaseStartup::openStartupBase(const QStringList& arguments)
{
    m_outlineToShow.clear();
    const QString outline = commandLineOutline(arguments);
    if (!outline.isEmpty() && openOutlineBase(outline))
        return true;
    m_session.setBaseDirectory(m_session.settings().profileText(ProfileKeys::IniPath));
    m_session.status().endBusy();
    if (!m_opening.chooseUntilDone(m_dialog))
        return false;
    openAutomaticOutline();
    return true;
}

bool BaseStartup::openOutlineBase(const QString& outline)
{
    QString directory;
    QString file;
    splitPath(outline, directory, file);
    // A file at the root splits into an empty directory, which becomes "/".
    m_session.setBaseDirectory(directory.isEmpty() ? QStringLiteral("/") : directory);
    load(outline);
    if (m_opening.openBaseAndLoadOptions(true))
        return true;
    // load may already have recorded the outline before the base failed to open, so it is cleared
    // here.
    m_outlineToShow.clear();
    return false;
}

void BaseStartup::openAutomaticOutline()
{
    const QString name = m_session.settings().text(BaseKeys::Plans::PlanAuto).trimmed();
    if (name.isEmpty())
        return;
    // The name is resolved against the directory of the open base.
    const QString path = QDir(m_session.state.baseDirectory).filePath(name);
    if (QFileInfo(path).isFile())
        load(path);
}

void BaseStartup::load(const QString& path)
{
    if (loadOutline && loadOutline(path))
        m_outlineToShow = path;
}

} // namespace velarin
