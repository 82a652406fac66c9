/*
 * Turns an idea into Word execute strings spelled for the configured version and passes them over
 * the link, with titles and texts carried as RTF through the clipboard and the paste command. Each
 * step is called before && ok, so later steps are still tried after one fails and the idea reports
 * false. A Cancel answer sets m_gaveUp, which nothing here clears, so every later command of this
 * sender is skipped.
 */
#include "core/textprod/WordSender.h"

#include "core/richtext/RtfReader.h"
#include "core/richtext/RtfWriter.h"
#include "core/shell/ErrorReporter.h"
#include "core/textprod/WordLink.h"

namespace velarin {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QChar kTab = u'\t';
} // namespace

// An empty result gets one empty paragraph, so the before and after texts always have a paragraph
// to join.
QString richTextWith(const QString& richOrPlain, const QString& before, const QString& after)
{
    RichDocument doc = RtfReader::isRtf(richOrPlain) ? RtfReader::read(QStringView(richOrPlain))
                                                      : RichDocument::fromPlainText(richOrPlain);
    if (doc.paragraphs.isEmpty())
        doc.paragraphs.append(Paragraph{});
    if (!before.isEmpty()) {
        // The last line of the text before joins the first paragraph.
        QList<Paragraph> lines = RichDocument::fromPlainText(before).paragraphs;
        // Only the last line of before is joined to the text; its earlier lines become paragraphs
        // placed ahead of it.
        const Paragraph joined = lines.takeLast();
        Paragraph& first = doc.paragraphs.first();
        const CharFormat format = first.runs.isEmpty() ? CharFormat{} : first.runs.first().format;
        if (!joined.runs.isEmpty() && !first.runs.isEmpty())
            first.runs.first().text.prepend(joined.plainText());
        else if (!joined.runs.isEmpty())
            first.runs.append(TextRun{joined.plainText(), format});
        doc.paragraphs = lines + doc.paragraphs;
    }
    if (!after.isEmpty()) {
        QList<Paragraph> lines = RichDocument::fromPlainText(after).paragraphs;
        // This mirrors the before case: the first line of after ends the last paragraph in its
        // last run's format, and the remaining lines follow as paragraphs.
        const Paragraph joined = lines.takeFirst();
        Paragraph& last = doc.paragraphs.last();
        last.append(joined.plainText(), last.runs.isEmpty() ? CharFormat{} : last.runs.last().format);
        doc.paragraphs += lines;
    }
    return RtfWriter::write(doc);
}

bool WordSender::sendCommand(const QString& command)
{
    // Once the person gave up, the rest of the idea is not sent.
    if (m_gaveUp)
        return false;
    // Loops while the link allows a retry and the person answers Retry; a partner that cannot
    // retry gets one report and a false result.
    for (;;) {
        QString error;
        if (m_link.execute(command, error))
            return true;
        const QString text = QStringLiteral("La commande ") + command + QStringLiteral(" n'a pu être exécutée") + kCrLf + error;
        if (!m_link.retryable()) {
            m_reporter.reportError(text);
            return false;
        }
        if (m_reporter.showMessage(text, Msg::RetryCancel | Msg::Exclamation) != Msg::AnswerRetry) {
            m_gaveUp = true;
            return false;
        }
    }
}

bool WordSender::step(WordStep which, const QString& argument)
{
    // A step that the version cannot spell, such as an object in version "1", fails without any
    // message because no command is sent.
    const auto command = WordCommands::spell(which, m_version, argument);
    return command && sendCommand(*command);
}

bool WordSender::pasteRich(const QString& text)
{
    if (text.isEmpty())
        return true;
    // Plain text is made into RTF because the paste command asks for RTF data.
    const QString rtf = RtfReader::isRtf(text) ? text : richTextWith(text, {});
    // A clipboard that cannot be filled fails the paste without a message.
    if (!m_link.putRichText(rtf))
        return false;
    return step(WordStep::PasteRich);
}

QString WordSender::titlePrefix(const QString& protectionName) const
{
    QString initials;
    // Example: with protection on, "très secret" gives "[TS] "; with protection off or the level
    // "ND", the brackets stay empty as "[] ".
    if (m_options.protection && protectionName != u"ND") {
        for (const QString& word : protectionName.split(u' ', Qt::SkipEmptyParts))
            initials += word.at(0).toUpper();
    }
    return u'[' + initials + QStringLiteral("] ");
}

bool WordSender::sendTitle(const QString& title, int level, const QString& protectionName)
{
    bool ok = step(WordStep::NewParagraph);
    ok = step(WordStep::ApplyStyle, WordCommands::headingStyle(level)) && ok;
    // The title goes into its heading with or without the numbering field.
    if (m_options.legalNumbering)
        ok = step(WordStep::InsertField, WordCommands::kLegalNumberingField) && ok;
    return pasteRich(richTextWith(title, titlePrefix(protectionName), QStringLiteral(" "))) && ok;
}

bool WordSender::sendText(const QString& text)
{
    bool ok = step(WordStep::NewParagraph);
    if (m_options.forceNormal)
        ok = step(WordStep::ApplyStyle, WordCommands::kNormalStyle) && ok;
    ok = pasteRich(text) && ok;
    return step(WordStep::NewParagraph) && ok;
}

QString WordSender::referenceBlock(const IdeaToSend& idea) const
{
    // titlesOnly gives tab-separated columns on one line after the title line; otherwise the block
    // is labelled prose.
    const bool line = m_options.titlesOnly;
    QString block;
    if (m_options.identifier) {
        block += line ? kTab + idea.identifier + kTab + idea.created + kTab + idea.updated
                      : QStringLiteral("Idée # ") + idea.identifier + QStringLiteral("  Création: ") + idea.created
                            + QStringLiteral("  Mise à jour: ") + idea.updated + kCrLf;
    }
    if (m_options.managedKeys) {
        for (const auto& [name, value] : idea.managedKeys) {
            // Line mode adds a tab for every value, even an empty one, to keep the columns
            // aligned; the prose form skips empty values.
            if (line)
                block += kTab + value;
            else if (!value.isEmpty())
                block += name + u':' + value + QStringLiteral("; ");
        }
    }
    if (m_options.reference && idea.referenceFields) {
        if (line)
            block += QStringLiteral("Référence: ");
        for (const QString& value : *idea.referenceFields) {
            if (line)
                block += kTab + value;
            else if (!value.isEmpty())
                block += u' ' + value;
        }
        if (line)
            block += kCrLf;
    }
    return block;
}

bool WordSender::sendIdea(const IdeaToSend& idea, int level)
{
    bool ok = true;
    if (m_options.titlesOnly) {
        ok = step(WordStep::ApplyStyle, WordCommands::kNormalStyle);
        // In titles-only mode the title is pasted after a line break in the Normal style, and the
        // level is not used.
        ok = pasteRich(richTextWith(idea.title, kCrLf)) && ok;
    } else {
        ok = sendTitle(idea.title.trimmed(), level, idea.protectionName);
        ok = sendText(idea.text.trimmed()) && ok;
        ok = step(WordStep::ApplyStyle, WordCommands::kReferenceStyle) && ok;
        const QString object = idea.objectFile.trimmed();
        if (m_options.object && !object.isEmpty())
            ok = step(WordStep::InsertObject, object) && ok;
    }
    const QString block = referenceBlock(idea);
    // The block is pasted after a line break; an empty block sends nothing.
    if (!block.isEmpty())
        ok = pasteRich(kCrLf + block) && ok;
    return ok;
}

} // namespace velarin
