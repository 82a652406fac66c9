#include "core/config/PasswordMask.h"

#include <QRegularExpression>

namespace velarin {

namespace {

// Replaces the second capture of every match by the mask, when it is not empty.
QString maskCaptures(const QString& text, const QRegularExpression& pattern)
{
    QString result;
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength(2) == 0)
            continue;
        result += text.mid(done, m.capturedStart(2) - done) + kMaskedPassword;
        done = m.capturedEnd(2);
    }
    return result + text.mid(done);
}

} // namespace

QString maskPasswords(const QString& connection)
{
    // scheme://user:password@host
    static const QRegularExpression uri(QStringLiteral(R"(([a-z][a-z0-9+.-]*://[^:/@\s]*:)([^@\s/]*)@)"),
                                        QRegularExpression::CaseInsensitiveOption);
    // PWD=secret; password = 'se cret'; Pwd={a;b}
    static const QRegularExpression keyValue(
        QStringLiteral(R"(((?:^|[;\s])(?:pwd|password)\s*=\s*)('(?:[^'\\]|\\.)*'|\{[^}]*\}|[^;\s]*))"),
        QRegularExpression::CaseInsensitiveOption);
    // postgresql://host/base?sslmode=require&password=secret
    static const QRegularExpression query(QStringLiteral(R"(([?&]password=)([^&#\s]*))"),
                                          QRegularExpression::CaseInsensitiveOption);
    return maskCaptures(maskCaptures(maskCaptures(connection, uri), query), keyValue);
}

} // namespace velarin
