#pragma once
// Identifiers of ideas (and of links and references): a permanent identifier is
// 2 to 8 upper-case hexadecimal digits, a provisional one is "P" followed by
// such digits until the idea is first saved.
#include <QString>

namespace velarin {

class IdGenerator {
public:
    virtual ~IdGenerator() = default;

    // The hexadecimal form, without leading zeros, of a random number from 0
    // to 65535, followed by that of a second one.  Drawn from the system's
    // random source, so two programs never follow the same sequence.
    virtual QString randomHexId();
    QString provisionalId() { return QStringLiteral("P") + randomHexId(); }

    // Whether an identifier can be looked up: a permanent identifier, 2 to 8
    // upper-case hexadecimal digits, whose value is not 0 (so neither
    // provisional nor "NEW").
    static bool isLookupId(const QString& id);
    static bool isProvisional(const QString& id) { return id.startsWith(QLatin1Char('P')); }
    // Whether text from outside (the clipboard, another program) has the form
    // of a permanent identifier: 2 to 8 hexadecimal digits, in either case.
    static bool isWellFormed(const QString& id);
    // "NEW" asks for a new idea; it is never stored.
    static const QString kNew;
};

} // namespace velarin
