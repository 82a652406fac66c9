#include "core/storage/pg/ConnectionStringFault.h"

#include <QRegularExpression>
#include <QStringList>

#include <libpq-fe.h>
#include <optional>

namespace velarin {

namespace {

bool knownKeyword(const QString& name)
{
    static const QStringList keywords = [] {
        QStringList names;
        PQconninfoOption* defaults = PQconndefaults();
        for (PQconninfoOption* o = defaults; o && o->keyword; ++o)
            names << QString::fromLatin1(o->keyword);
        PQconninfoFree(defaults);
        return names;
    }();
    return keywords.contains(name);
}

bool badPercent(const QString& text)
{
    static const QRegularExpression bad(QStringLiteral("%(?![0-9A-Fa-f]{2})|%00"));
    return bad.match(text).hasMatch();
}

QString after(const QString& previous)
{
    return previous.isEmpty() ? QStringLiteral("le début de la chaîne")
                              : QStringLiteral("ce qui suit la valeur de « %1 »").arg(previous);
}

// The parameters after "?" of an address: name=value joined by "&".
std::optional<QString> queryFault(const QString& query)
{
    QString previous;
    for (const QString& entry : query.split(QLatin1Char('&'))) {
        const qsizetype equal = entry.indexOf(QLatin1Char('='));
        const QString name = entry.left(equal);
        if (equal < 0 || !knownKeyword(name))
            return previous.isEmpty() ? QStringLiteral("le premier paramètre de l'adresse") : after(previous);
        if (badPercent(entry.mid(equal + 1)))
            return QStringLiteral("la valeur de « %1 » (un code %xx incorrect)").arg(name);
        previous = name;
    }
    return std::nullopt;
}

// postgresql://user:password@host:port/base?name=value&...
std::optional<QString> uriFault(const QString& uri)
{
    const QString rest = uri.mid(uri.indexOf(QLatin1String("://")) + 3);
    const qsizetype question = rest.indexOf(QLatin1Char('?'));
    const QString main = rest.left(question);
    const qsizetype slash = main.indexOf(QLatin1Char('/'));
    const QString authority = main.left(slash);
    const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
    const QString userInfo = at < 0 ? QString() : authority.left(at);
    const qsizetype colon = userInfo.indexOf(QLatin1Char(':'));
    const struct {
        QString text;
        const char* name;
    } parts[] = {
        {userInfo.left(colon), "le nom d'utilisateur de l'adresse"},
        {colon < 0 ? QString() : userInfo.mid(colon + 1), "le mot de passe de l'adresse"},
        {authority.mid(at + 1), "le serveur de l'adresse"},
        {slash < 0 ? QString() : main.mid(slash + 1), "le nom de la base de l'adresse"},
    };
    for (const auto& p : parts)
        if (badPercent(p.text))
            return QStringLiteral("%1 (un code %xx incorrect)").arg(QString::fromUtf8(p.name));
    return question < 0 ? std::nullopt : queryFault(rest.mid(question + 1));
}

// keyword = value ..., a value quoted with ' when it holds spaces.
std::optional<QString> keyValueFault(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipSpaces = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    QString previous;
    for (skipSpaces(); i < n; skipSpaces()) {
        const qsizetype start = i;
        while (i < n && text[i] != QLatin1Char('=') && !text[i].isSpace())
            ++i;
        const QString name = text.mid(start, i - start);
        skipSpaces();
        if (i >= n || text[i] != QLatin1Char('=') || !knownKeyword(name))
            return after(previous);
        ++i;
        skipSpaces();
        const bool quoted = i < n && text[i] == QLatin1Char('\'');
        i += quoted ? 1 : 0;
        while (i < n && (quoted ? text[i] != QLatin1Char('\'') : !text[i].isSpace()))
            i += text[i] == QLatin1Char('\\') ? 2 : 1;
        if (quoted && i >= n)
            return QStringLiteral("la valeur de « %1 » (guillemet non fermé)").arg(name);
        i += quoted ? 1 : 0;
        previous = name;
    }
    return std::nullopt;
}

} // namespace

QString connectionStringFault(const QString& conninfo)
{
    static const QRegularExpression uri(QStringLiteral("^postgres(ql)?://"), QRegularExpression::CaseInsensitiveOption);
    const QString text = conninfo.trimmed();
    const std::optional<QString> fault = uri.match(text).hasMatch() ? uriFault(text) : keyValueFault(text);
    return fault.value_or(QStringLiteral("sa forme n'est ni mot=valeur ni une adresse postgresql://"));
}

} // namespace velarin
