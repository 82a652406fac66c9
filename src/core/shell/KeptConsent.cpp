/*
 * Keeps a yes or no answer in the person's profile file, under a section and values given by
 * ConsentKeeping and a key given by the caller. agree looks at kept first, asks through the
 * reporter only when nothing is kept, then stores the answer with keep.
 */
#include "core/shell/KeptConsent.h"

#include "core/shell/AppSettings.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/IniFile.h"

namespace velarin {

std::optional<bool> KeptConsent::kept(const QString& key) const
{
    const std::optional<QString> value = IniFile::load(m_settings.profilePath()).value(m_keeping.section, key);
    if (!value)
        return std::nullopt;
    if (*value == m_keeping.agreed)
        return true;
    // Any other stored value counts as no only when refusals are kept; otherwise the question is
    // asked again.
    if (m_keeping.refused.isEmpty())
        return std::nullopt;
    return false;
}

bool KeptConsent::keep(const QString& key, bool agreed) const
{
    // Nothing is written for a no that is not kept, and that counts as success.
    if (!agreed && m_keeping.refused.isEmpty())
        return true;
    return m_settings.writeProfileValue(m_keeping.section, key, agreed ? m_keeping.agreed : m_keeping.refused);
}

bool KeptConsent::agree(const QString& key, const QString& question, ErrorReporter& reporter) const
{
    if (const std::optional<bool> answer = kept(key))
        return *answer;
    const bool agreed = reporter.showMessage(question, int{Msg::YesNo} | Msg::Question) == Msg::AnswerYes;
    keep(key, agreed);
    return agreed;
}

} // namespace velarin
