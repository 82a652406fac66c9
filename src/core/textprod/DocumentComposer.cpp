/*
 * Stands in for the word processor during one conversation. start checks the application name,
 * follows a symbolic link, checks that the document may be written and loads it through the format
 * chosen by its extension. execute turns each command into a step on the ComposedText, and end
 * saves everything at once. Rich text put on the clipboard is read only when a paste command
 * comes. Writability is checked both at start and at end, and end writes nothing unless a start
 * succeeded.
 */
#include "core/textprod/DocumentComposer.h"

#include "core/richtext/RtfReader.h"
#include "core/textprod/RtfFormat.h"
#include "core/textprod/WordCommands.h"

#include <QFileInfo>

namespace velarin {

bool DocumentComposer::start(const QString& application, const QString& document, QString& error, bool& noAnswer)
{
    // noAnswer is set only for an unknown application, which separates "nobody answers" from a
    // refused document. On any failure, the document, format and text of an earlier start are left
    // as they were.
    noAnswer = false;
    if (application.compare(WordCommands::kApplication, Qt::CaseInsensitive) != 0) {
        noAnswer = true;
        error = QStringLiteral("Aucune application ne répond sous le nom ") + application + u'.';
        return false;
    }
    // Through a link, the document written is the one the link names.
    const QString target = linkedDocument(document);
    if (!writable(target, error))
        return false;
    auto format = DocumentFormat::forFile(target);
    QString why;
    if (!format->load(target, why)) {
        error = QStringLiteral("Le document ") + target + QStringLiteral(" ne peut pas être lu : ") + why;
        return false;
    }
    m_document = target;
    m_format = std::move(format);
    m_text = ComposedText();
    return true;
}

bool DocumentComposer::execute(const QString& command, QString& error)
{
    // The reader is told whether a document is open and is given the clipboard. When it fails, it
    // has filled error.
    const auto c = WordCommands::readForDocument(command, m_format != nullptr, m_clipboard, error);
    if (!c)
        return false;
    switch (c->step) {
    case WordStep::NewParagraph: m_text.newParagraph(); break;
    case WordStep::ApplyStyle: m_text.applyStyle(c->argument); break;
    case WordStep::InsertField: m_text.insertField(c->argument); break;
    case WordStep::InsertObject: m_text.insertText(c->argument); break;
    // The RTF is parsed at the paste, so the latest putRichText is the one used.
    case WordStep::PasteRich: m_text.paste(RtfReader::read(QStringView(m_clipboard))); break;
    }
    return true;
}

bool DocumentComposer::putRichText(const QString& rtf)
{
    m_clipboard = rtf;
    return true;
}

// For example, /docs/Lettre.odt gives /docs/.~lock.Lettre.odt#.
QString DocumentComposer::lockFileOf(const QString& path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + u'#';
}

// A link to an existing file gives its canonical path, with every link resolved. A dangling link
// gives its target, so the new document is made where the link points.
QString DocumentComposer::linkedDocument(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    return info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
}

bool DocumentComposer::openElsewhere(const QString& path)
{
    // Word's owner file takes the place of the first characters of long names.
    const QFileInfo info(path);
    const QString dir = info.absolutePath() + u'/';
    const QString name = info.fileName();
    // For Rapport.docx this looks for the LibreOffice lock, then ~$Rapport.docx, ~$apport.docx and
    // ~$pport.docx.
    for (const QString& lock : {lockFileOf(path), dir + QStringLiteral("~$") + name, dir + QStringLiteral("~$") + name.mid(1),
                                dir + QStringLiteral("~$") + name.mid(2)})
        if (QFileInfo::exists(lock))
            return true;
    return false;
}

namespace {
// Any one of the owner, group or other write bits.
constexpr QFileDevice::Permissions kAnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
} // namespace

// Checks run in order, and only the first failure is described. Read-only means either not
// writable for this user or no write bit at all.
bool DocumentComposer::writable(const QString& path, QString& error)
{
    const QFileInfo info(path);
    const QString dir = info.absolutePath();
    if (openElsewhere(path))
        error = QStringLiteral("Le document ") + path
                + QStringLiteral(" est ouvert dans un traitement de texte : fermez-le puis recommencez.");
    // A file marked read-only stays so, even for an administrator.
    else if (info.exists() && (!info.isWritable() || !(info.permissions() & kAnyWrite)))
        error = QStringLiteral("Le document ") + path
                + QStringLiteral(" est en lecture seule : vous n'avez pas le droit de le modifier.");
    else if (!QFileInfo(dir).isDir())
        error = QStringLiteral("Le dossier ") + dir + QStringLiteral(" du document n'existe pas.");
    // The new document is written beside the old one, then takes its place.
    else if (!QFileInfo(dir).isWritable())
        error = QStringLiteral("Le dossier ") + dir + QStringLiteral(" du document est en lecture seule : ")
                + QStringLiteral("vous n'avez pas le droit d'y écrire.");
    else
        return true;
    return false;
}

bool DocumentComposer::end(QString& error)
{
    if (!m_format)
        return true;
    // The format is moved out first, so a second end returns true without writing, even after a
    // failed save.
    const auto format = std::move(m_format);
    // The document may have been opened since the conversation began.
    QString why;
    if (writable(m_document, error) && format->save(m_document, m_text, why))
        return true;
    // A refusal from writable has already filled error; otherwise the format's reason is given.
    if (error.isEmpty())
        error = QStringLiteral("Le document ") + m_document + QStringLiteral(" n'a pu être écrit : ") + why;
    return false;
}

// The path is expected to hold no file yet, so load makes a new document. Nothing is composed, so
// end saves only what the format adds. The looks of the model are set before end, so that save
// applies them.
bool DocumentComposer::writeEmptyDocument(const QString& path, QString& error, const QString& rtfModel)
{
    DocumentComposer composer;
    bool noAnswer = false;
    if (!composer.start(WordCommands::kApplication, path, error, noAnswer))
        return false;
    if (!rtfModel.isEmpty())
        composer.m_format->takeStyles(RtfFormat::readStyles(rtfModel));
    return composer.end(error);
}

} // namespace velarin
