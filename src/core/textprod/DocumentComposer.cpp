#include "core/textprod/DocumentComposer.h"

#include "core/richtext/RtfReader.h"
#include "core/textprod/RtfFormat.h"
#include "core/textprod/WordCommands.h"

#include <QFileInfo>

namespace velarin {

bool DocumentComposer::start(const QString& application, const QString& document, QString& error, bool& noAnswer)
{
    noAnswer = false;
    if (application.compare(WordCommands::kApplication, Qt::CaseInsensitive) != 0) {
        noAnswer = true;
        error = QStringLiteral("Aucune application ne répond sous le nom ") + application + u'.';
        return false;
    }
    auto format = DocumentFormat::forFile(document);
    QString why;
    if (!format->load(document, why)) {
        error = QStringLiteral("Le document ") + document + QStringLiteral(" ne peut pas être lu: ") + why;
        return false;
    }
    m_document = document;
    m_format = std::move(format);
    m_text = ComposedText();
    return true;
}

bool DocumentComposer::execute(const QString& command, QString& error)
{
    if (!m_format) {
        error = QStringLiteral("Aucun document n'est ouvert.");
        return false;
    }
    const auto c = WordCommands::read(command);
    if (!c) {
        error = QStringLiteral("Commande inconnue.");
        return false;
    }
    switch (c->step) {
    case WordStep::NewParagraph: m_text.newParagraph(); break;
    case WordStep::ApplyStyle: m_text.applyStyle(c->argument); break;
    case WordStep::InsertField: m_text.insertField(c->argument); break;
    case WordStep::InsertObject:
        if (!QFileInfo::exists(c->argument)) {
            error = QStringLiteral("Le fichier ") + c->argument + QStringLiteral(" n'existe pas.");
            return false;
        }
        m_text.insertText(c->argument);
        break;
    case WordStep::PasteRich:
        if (m_clipboard.isEmpty()) {
            error = QStringLiteral("Le presse-papiers ne contient pas de texte RTF.");
            return false;
        }
        m_text.paste(RtfReader::read(QStringView(m_clipboard)));
        break;
    }
    return true;
}

bool DocumentComposer::putRichText(const QString& rtf)
{
    m_clipboard = rtf;
    return true;
}

QString DocumentComposer::lockFileOf(const QString& path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() + u'#';
}

bool DocumentComposer::end(QString& error)
{
    if (!m_format)
        return true;
    const auto format = std::move(m_format);
    QString why;
    if (format->save(m_document, m_text, why))
        return true;
    error = QStringLiteral("Le document ") + m_document + QStringLiteral(" n'a pu être écrit: ") + why;
    if (QFileInfo::exists(lockFileOf(m_document)))
        error += QStringLiteral("\r\nIl est ouvert dans LibreOffice (fichier de verrou ") + lockFileOf(m_document)
                 + QStringLiteral(").");
    return false;
}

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
