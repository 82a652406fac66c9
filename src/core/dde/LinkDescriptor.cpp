#include "core/dde/LinkDescriptor.h"

#include <QRegularExpression>

namespace velarin {

std::optional<LinkDescriptor> LinkDescriptor::parse(const QString& link)
{
    LinkDescriptor d;
    if (const qsizetype bang = link.indexOf(u'!'); bang >= 0) {
        const QString before = link.left(bang);
        const qsizetype bar = before.indexOf(u'|');
        d.application = bar >= 0 ? before.left(bar) : before;
        d.topic = bar >= 0 ? before.mid(bar + 1) : QString();
        d.item = link.mid(bang + 1);
        return d;
    }
    if (!link.contains(u'|'))
        return std::nullopt;
    d.topic = link;
    d.item = QStringLiteral(" ");
    return d;
}

namespace {

// The application and topic, also when the link had no "!".
std::pair<QString, QString> applicationAndTopic(const LinkDescriptor& d)
{
    if (!d.application.isEmpty())
        return {d.application, d.topic};
    const qsizetype bar = d.topic.indexOf(u'|');
    if (bar < 0)
        return {QString(), d.topic}; // no program named: none is addressed
    return {d.topic.left(bar), d.topic.mid(bar + 1)};
}

} // namespace

QString busNameOf(const QString& application)
{
    static const QRegularExpression simple(QStringLiteral("^[A-Za-z_][A-Za-z0-9_-]*$"));
    static const QRegularExpression dotted(QStringLiteral("^[A-Za-z_][A-Za-z0-9_-]*(\\.[A-Za-z_][A-Za-z0-9_-]*)+$"));
    const QString name = application.trimmed();
    if (dotted.match(name).hasMatch() && name.size() <= 255)
        return name;
    if (simple.match(name).hasMatch() && name.size() <= 200)
        return QStringLiteral("org.velarin.") + name.toLower();
    return {};
}

QString LinkDescriptor::busName() const { return busNameOf(applicationAndTopic(*this).first); }

QString LinkDescriptor::objectPath() const
{
    static const QRegularExpression element(QStringLiteral("^[A-Za-z0-9_]+$"));
    const QString name = applicationAndTopic(*this).second.trimmed();
    return element.match(name).hasMatch() ? u'/' + name : QString();
}

} // namespace velarin
