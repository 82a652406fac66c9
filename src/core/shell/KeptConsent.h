#pragma once
// A question about a base that the person answers once on this computer.  A
// base may come from anyone, so the answer is kept in the person's own
// settings (velarin.ini), never in the base, under a key that the asker makes
// from the base's folder and what the base names.
#include <QString>

#include <optional>

namespace velarin {

class AppSettings;
class ErrorReporter;

// How the answers of one question are kept.
struct ConsentKeeping {
    QString section; // of the person's settings
    QString agreed;  // the value kept for yes
    QString refused; // the value kept for no; empty when a no is not kept and the question comes again
};

class KeptConsent {
public:
    KeptConsent(const AppSettings& settings, ConsentKeeping keeping)
        : m_settings(settings), m_keeping(std::move(keeping))
    {
    }

    // The answer kept under key; none while the question is still to be asked.
    std::optional<bool> kept(const QString& key) const;
    // Keeps the answer (a no only when a no is kept); false when the settings
    // could not be written.
    bool keep(const QString& key, bool agreed) const;
    // The kept answer, or else the person's answer to question (Yes or No), kept.
    bool agree(const QString& key, const QString& question, ErrorReporter& reporter) const;

private:
    const AppSettings& m_settings;
    ConsentKeeping m_keeping;
};

} // namespace velarin
