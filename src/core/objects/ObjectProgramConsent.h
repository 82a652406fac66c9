#pragma once
// A base names the program that opens its objects, and a base may come from
// anyone: the program it names runs only when the person has agreed to it on
// this computer, for this base.  The question is asked once per base and
// program; the answer is kept in the person's own settings, never in the base.
// Without that agreement the desktop's program opens the objects.
#include "core/shell/KeptConsent.h"

#include <QString>

namespace velarin {

class AppSettings;
class ErrorReporter;

class ObjectProgramConsent {
public:
    ObjectProgramConsent(const AppSettings& settings, ErrorReporter& reporter)
        : m_settings(settings), m_reporter(reporter)
    {
    }

    // The program to use for the objects of the base in `baseDirectory`.
    QString program(const QString& baseDirectory, const QString& appName);
    // Keeps the person's answer for this base and program.
    bool record(const QString& baseDirectory, const QString& appName, bool agreed);

    static QString question(const QString& appName);
    static inline const QString kSection = QStringLiteral("Programmes des objets");

private:
    KeptConsent consent() const;
    static QString key(const QString& baseDirectory, const QString& appName);

    const AppSettings& m_settings;
    ErrorReporter& m_reporter;
};

} // namespace velarin
