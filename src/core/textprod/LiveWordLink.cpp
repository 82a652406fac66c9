#include "core/textprod/LiveWordLink.h"

#include "core/richtext/RtfReader.h"
#include "core/textprod/ComposedText.h"

#include <QFileInfo>

namespace velarin {

QString LiveWordLink::officeStyle(const QString& name)
{
    const StyleName style = StyleName::of(name);
    switch (style.kind) {
    case StyleKind::Heading: return QStringLiteral("Heading ") + QString::number(style.level);
    case StyleKind::Normal: return QStringLiteral("Standard");
    default: return name.trimmed();
    }
}

namespace {

// Rich text without any format of its own: the words alone are enough.
bool plainOnly(const RichDocument& text)
{
    for (const Paragraph& p : text.paragraphs) {
        if (!(p.format == ParagraphFormat{}))
            return false;
        for (const TextRun& run : p.runs)
            if (!(run.format == CharFormat{}))
                return false;
    }
    return true;
}

} // namespace

QList<OfficeMessage> LiveWordLink::requestsFor(const WordCommand& command, const QString& rich)
{
    switch (command.step) {
    case WordStep::NewParagraph: return {{OfficeVerb::Paragraph, {}}};
    case WordStep::ApplyStyle: return {{OfficeVerb::Style, officeStyle(command.argument)}};
    case WordStep::InsertField: return {{OfficeVerb::Number, {}}};
    case WordStep::InsertObject: return {{OfficeVerb::Text, command.argument}};
    case WordStep::PasteRich: break;
    }
    // A plain text (a title, a block of references) is typed in, paragraph by
    // paragraph, much faster than a rich text is read by the office.
    const RichDocument text = RtfReader::read(QStringView(rich));
    if (!plainOnly(text))
        return {{OfficeVerb::Rtf, rich}};
    QList<OfficeMessage> out;
    for (qsizetype i = 0; i < text.paragraphs.size(); ++i) {
        if (i > 0)
            out.append({OfficeVerb::Paragraph, {}});
        if (const QString words = text.paragraphs[i].plainText(); !words.isEmpty())
            out.append({OfficeVerb::Text, words});
    }
    return out;
}

bool LiveWordLink::ask(const QString& verb, const QString& text, QString& error)
{
    const OfficeMessage answer = m_helper.request(verb, text);
    if (answer.word == OfficeStatus::Ok)
        return true;
    m_lost = m_lost || answer.word == OfficeStatus::Lost || answer.word == OfficeStatus::Absent;
    error = answer.text;
    return false;
}

bool LiveWordLink::listening()
{
    return m_helper.request(OfficeVerb::Connect, m_launch.pipe).word == OfficeStatus::Ok;
}

bool LiveWordLink::reach(QString& error) { return listening() || launchAndWait(error); }

bool LiveWordLink::launchAndWait(QString& error)
{
    if (!m_launch.start()) {
        error = QStringLiteral("LibreOffice (") + m_launch.program + QStringLiteral(") n'a pu être lancé.");
        return false;
    }
    switch (m_wait.waitUntil(QFileInfo(m_launch.program).baseName(), [this] { return listening(); }, m_launch.timeoutMs)) {
    case WaitEnd::Ready: return true;
    case WaitEnd::Cancelled: error = QStringLiteral("L'attente de LibreOffice a été abandonnée."); break;
    case WaitEnd::TimedOut: error = QStringLiteral("LibreOffice ne s'est pas mis à l'écoute à temps."); break;
    }
    return false;
}

bool LiveWordLink::start(const QString&, const QString& document, QString& error, bool& noAnswer)
{
    noAnswer = false;
    m_document = QFileInfo(document).absoluteFilePath();
    m_rich.clear();
    m_partial = {};
    m_attached = false;
    m_lost = false;
    if (!reach(error))
        return false;
    // A lock file left by a LibreOffice that ended: the document is opened
    // again and the ideas go at its end.
    if (!ask(OfficeVerb::Attach, m_document, error) && !ask(OfficeVerb::Reopen, m_document, error))
        return false;
    m_lost = false;
    m_attached = true;
    return true;
}

bool LiveWordLink::execute(const QString& command, QString& error)
{
    const auto c = WordCommands::readForDocument(command, m_attached, m_rich, error);
    if (!c)
        return false;
    // After a loss the office is reached again and the document opened again;
    // the commands already carried out stay done.
    if (m_lost) {
        if (!reach(error) || !ask(OfficeVerb::Reopen, m_document, error))
            return false;
        m_lost = false;
    }
    // A command carried out in part is taken up where it stopped.
    const QList<OfficeMessage> requests = requestsFor(*c, m_rich);
    const bool resumed = command == m_partial.command && m_rich == m_partial.rich;
    for (qsizetype i = resumed ? m_partial.done : 0; i < requests.size(); ++i) {
        if (!ask(requests[i].word, requests[i].text, error)) {
            m_partial = {command, m_rich, i};
            return false;
        }
    }
    m_partial = {};
    return true;
}

bool LiveWordLink::putRichText(const QString& rtf)
{
    m_rich = rtf;
    return true;
}

bool LiveWordLink::end(QString&)
{
    // The document stays open and modified, for the person to save.
    if (m_attached && !m_lost) {
        QString ignored;
        ask(OfficeVerb::Detach, {}, ignored);
    }
    m_attached = false;
    return true;
}

bool LiveWordLink::show(const QString& document, QString& error)
{
    return reach(error) && ask(OfficeVerb::Show, QFileInfo(document).absoluteFilePath(), error);
}

bool LiveWordLink::listsDocument(const QString& document)
{
    if (!m_helper.running())
        return false;
    const OfficeMessage answer = m_helper.request(OfficeVerb::IsOpen, QFileInfo(document).absoluteFilePath());
    return answer.word == OfficeStatus::Ok && answer.text == u"oui";
}

} // namespace velarin
