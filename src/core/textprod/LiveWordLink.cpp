#include "core/textprod/LiveWordLink.h"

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

OfficeMessage LiveWordLink::requestFor(const WordCommand& command, const QString& rich)
{
    switch (command.step) {
    case WordStep::NewParagraph: return {OfficeVerb::Paragraph, {}};
    case WordStep::ApplyStyle: return {OfficeVerb::Style, officeStyle(command.argument)};
    case WordStep::InsertField: return {OfficeVerb::Number, {}};
    case WordStep::InsertObject: return {OfficeVerb::Text, command.argument};
    case WordStep::PasteRich: return {OfficeVerb::Rtf, rich};
    }
    return {};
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
    const OfficeMessage request = requestFor(*c, m_rich);
    return ask(request.word, request.text, error);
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
