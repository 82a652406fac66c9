#pragma once
// A base whose "Connect" names a server of another computer (an IDEES.ini
// received from someone else may name any) is opened only once the person
// agreed: the connection would carry the person's passwords and certificates.
// The agreement is kept in the person's settings, for that base.
#include <QString>

namespace velarin {

class AppSettings;
class ErrorReporter;

// The servers of another computer that a connection string names, joined
// by commas; empty for this computer's (a local socket, localhost).
QString remoteServers(const QString& connect);

// True for a server of this computer, or when the person agreed for this base
// before (the answer remembered).
bool serverAgreed(const QString& baseDirectory, const QString& connect, const AppSettings& settings);
// Remembers that the person agreed to the server of this base.
void keepServerAgreement(const QString& baseDirectory, const QString& connect, const AppSettings& settings);

// True for a server of this computer, or once the person agreed for this
// base (asked at the first opening, the answer remembered when yes).
bool agreeToServer(const QString& baseDirectory, const QString& connect, const AppSettings& settings,
                   ErrorReporter& reporter);

} // namespace velarin
