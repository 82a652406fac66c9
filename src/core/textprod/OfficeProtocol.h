#pragma once
// The lines that the live link and its office helper (velarin-office) exchange
// over the helper's standard input and output: a request is a verb and one
// argument, an answer a status and one text.  Arguments and texts are escaped,
// so that a line break or a backslash inside never ends a line.
#include <QString>

namespace velarin {

namespace OfficeVerb {
inline const QString Connect = QStringLiteral("connect");   // pipe name: reach an office accepting there
inline const QString IsOpen = QStringLiteral("isopen");     // path: "oui" or "non"
inline const QString Attach = QStringLiteral("attach");     // path: insert at the view cursor of that document
inline const QString Reopen = QStringLiteral("reopen");     // path: load it again, insert at its end
inline const QString Show = QStringLiteral("show");         // path: bring its window forward, load it when closed
inline const QString Paragraph = QStringLiteral("para");    // a new paragraph
inline const QString Style = QStringLiteral("style");       // programmatic paragraph style name
inline const QString Number = QStringLiteral("number");     // the heading gets its outline number
inline const QString Rtf = QStringLiteral("rtf");           // RTF text inserted at the insertion point
inline const QString Text = QStringLiteral("text");         // plain text inserted at the insertion point
inline const QString Place = QStringLiteral("place");       // paragraph index: view cursor at its end
inline const QString Store = QStringLiteral("store");       // the document written to its file
inline const QString Paragraphs = QStringLiteral("paragraphs"); // style, number and text of each paragraph
inline const QString Detach = QStringLiteral("detach");     // the conversation ends
inline const QString Undo = QStringLiteral("undo");         // the document's last action undone
inline const QString Close = QStringLiteral("close");       // the document's window closes, without saving
inline const QString Terminate = QStringLiteral("terminate"); // LibreOffice closes, without saving
inline const QString Quit = QStringLiteral("quit");
} // namespace OfficeVerb

namespace OfficeStatus {
inline const QString Ok = QStringLiteral("ok");
inline const QString Absent = QStringLiteral("absent"); // no office answers on the pipe
inline const QString Lost = QStringLiteral("lost");     // the office or the document went away
inline const QString Failed = QStringLiteral("err");    // the office refused the request
} // namespace OfficeStatus

struct OfficeMessage {
    QString word; // the verb of a request, the status of an answer
    QString text;

    // One line, without its line end.
    QString line() const;
    static OfficeMessage parse(QStringView line);
};

namespace OfficeProtocol {
QString escape(QStringView text);
QString unescape(QStringView text);
} // namespace OfficeProtocol

} // namespace velarin
