/*
 * Keeps the analysis options within the dialog's choices. When they are confirmed, it gives them
 * to the analyser and writes them to the "Analyse" section of the base's settings.
 */
#include "core/keys/AnalysisConfiguration.h"

#include "core/shell/AppSettings.h"

namespace velarin {

int AnalysisConfiguration::lengthChoice(int minKeyLength)
{
    // Example: 3 stays 3. Both 1 and 7 become 4, and 4 reaches 4 through the else branch.
    return minKeyLength >= kShortestChoice && minKeyLength < kLongestChoice ? minKeyLength
                                                                           : kLongestChoice;
}

AnalysisOptions AnalysisConfiguration::shown(const KeyAnalyzer& analyzer)
{
    AnalysisOptions o = analyzer.options;
    o.minKeyLength = lengthChoice(o.minKeyLength);
    return o;
}

bool AnalysisConfiguration::apply(const AnalysisOptions& chosen, KeyAnalyzer& analyzer,
                                  const AppSettings& settings)
{
    AnalysisOptions o = chosen;
    // The chosen length is brought to a choice too, so the analyser and the settings receive the
    // same length.
    o.minKeyLength = lengthChoice(o.minKeyLength);
    analyzer.options = o;
    namespace A = BaseKeys::Analyse;
    // Every write is tried, so that one failure does not hold back the others.
    bool written = settings.setNumber(A::LongMinClef, o.minKeyLength);
    // The call comes before `&& written`, so each write runs even after an earlier one failed.
    written = settings.setFlag(A::RetireS, o.removeFinalS) && written;
    written = settings.setFlag(A::InitialeMaj, o.initialCapital) && written;
    written = settings.setFlag(A::ToutMaj, o.allCapitals) && written;
    return written;
}

} // namespace velarin
