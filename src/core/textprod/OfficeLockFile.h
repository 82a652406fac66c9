#pragma once
// The lock file that LibreOffice keeps beside a document it has open
// (".~lock.NAME#"): the person's name, the user, the computer, the time and
// the profile, separated by commas.  It tells whether the document is open in
// this person's LibreOffice on this computer.
#include <QString>

#include <optional>

namespace velarin {

struct OfficeLockOwner {
    QString user;
    QString host;
};

class OfficeLockFile {
public:
    // The owner named by the lock file beside path; none without a readable one.
    static std::optional<OfficeLockOwner> ownerOf(const QString& path);
    static std::optional<OfficeLockOwner> parse(const QByteArray& content);
    // The document is open in LibreOffice for this user on this computer.
    static bool openHere(const QString& path);
    static bool isHere(const OfficeLockOwner& owner);
};

} // namespace velarin
