/*
 * Ranks the ideas that share keys with a source list of keys. findSimilar keeps only keys whose
 * weight lies strictly between selectMin and selectMax, and addKey lowers each sharing idea's
 * score by that weight. penaliseOtherKeys may then raise scores for keys the source lacks. rank
 * turns scores into rates relative to the total weight and orders them, and take keeps the best
 * ones above a threshold. The candidate map, discovery order and ranked list are shared members
 * that findSimilar clears at its start.
 */
#include "core/search/SimilarIdeas.h"

#include "core/keys/KeyAnalyzer.h"
#include "core/keys/KeyTable.h"
#include "core/shell/AppSettings.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/SettingKeys.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/base/IdeaBase.h"

#include <algorithm>
#include <cmath>

namespace velarin {

namespace {

// A score above this is not lowered any more (a 16-bit score).
constexpr int kLowestScore = -31999;

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// The ranking text of a rate: "+0000;-0000" followed by the identifier padded to 12.
QString rankingEntry(int rate, const QString& identifier)
{
    const QString number = QStringLiteral("%1").arg(std::abs(rate), 4, 10, QLatin1Char('0'));
    // Example: rate -50 for "1F" gives "-0050" followed by "1F" padded to twelve characters.
    return (rate < 0 ? QLatin1Char('-') : QLatin1Char('+')) + number + identifier.leftJustified(12, QLatin1Char(' '));
}

} // namespace

SimilaritySettings SimilaritySettings::read(const AppSettings& settings)
{
    namespace K = BaseKeys::Similitude;
    auto number = [&](const BaseKey& key) { return static_cast<int>(settings.number(key)); };
    SimilaritySettings s;
    s.selectMin = number(K::SelectMin);
    s.selectMax = number(K::SelectMax);
    // The mode is weighted when its text starts with "PON" in any case.
    s.weighted = settings.text(K::Mode).left(3).toUpper() == QLatin1String("PON");
    s.generalise = number(K::Generaliser) != -1;
    // Kept at least 1 so that penaliseOtherKeys never divides by zero.
    s.nonGeneralRate = std::max(1, number(K::TauxNonGeneral));
    s.minimum = number(K::Minimum);
    s.minCoeff = number(K::MinCoeff);
    s.maxCount = number(K::ListeMaxNb);
    return s;
}

int SimilarIdeas::weight(const QString& key, const SimilaritySettings& s) const
{
    if (!s.weighted)
        return 50;
    const long n = m_base.ideaCount();
    if (n == 0)
        return 0;
    // Rarer keys weigh more: a key found in 50 of 200 ideas weighs floor(100 × 0.75) = 75.
    return static_cast<int>(std::floor(100.0 * (1.0 - double(m_keyCount(key)) / double(n))));
}

void SimilarIdeas::addKey(const QString& key, int w, const QString& currentIdea)
{
    // The idea being edited is skipped, so it never ranks as similar to itself.
    for (const QString& found : KeyTable::ideasWithKey(*m_base.database(), m_errors, key)) {
        const QString id = found.trimmed();
        if (id == currentIdea)
            continue;
        auto it = m_candidates.find(id);
        if (it == m_candidates.end()) {
            // Past the limit, each new identifier is reported and skipped, while ideas already
            // held still collect scores.
            if (int(m_candidates.size()) >= kMaxCandidates) {
                m_errors.reportError(kTooManyCandidatesMessage);
                continue;
            }
            it = m_candidates.emplace(id, Candidate{}).first;
            m_order.push_back(id);
        } else if (it->second.score < kLowestScore) {
            continue;
        }
        it->second.score -= w;
        // The weight is stored with the key so that rank can list the shared keys, heaviest first.
        it->second.shared.emplace_back(w, key);
    }
}

void SimilarIdeas::penaliseOtherKeys(const QStringList& source, const SimilaritySettings& s)
{
    for (auto& [id, candidate] : m_candidates) {
        auto row = m_base.database()->openSnapshot(QStringLiteral("PARAMETERS c Text; SELECT Analyse FROM Idée WHERE Cluq = c"),
                                                   {FieldValue(id)});
        if (!row->hasRow())
            continue;
        for (const QString& key : row->value(0).toString().trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (source.contains(key))
                continue;
            const int w = weight(key, s);
            if (s.selectMin < w && w < s.selectMax)
                candidate.score = roundHalfEven(candidate.score + double(w) / s.nonGeneralRate);
        }
    }
}

void SimilarIdeas::rank(int total)
{
    std::vector<std::pair<QString, QString>> entries; // ranking text, identifier
    for (const QString& id : m_order) {
        // Scores are negative for shared keys: with a total weight of 100, a score of -100 gives
        // rate -100 and -50 gives -50.
        const int rate = roundHalfEven(m_candidates[id].score * 100.0 / total);
        entries.emplace_back(rankingEntry(rate, id), id);
    }
    // Entries are sorted as text and read backwards, so "-0100" comes before "-0050" and every
    // negative rate before any positive one.
    std::sort(entries.begin(), entries.end());
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        Candidate& c = m_candidates[it->second];
        std::stable_sort(c.shared.begin(), c.shared.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        // The sign is flipped, so "-0100" becomes a rate of 100.
        SimilarIdea idea{it->second, -it->first.left(5).toInt(), {}};
        for (const auto& key : c.shared)
            idea.sharedKeys << key.second;
        m_ranked.push_back(idea);
    }
}

QStringList SimilarIdeas::take(const SimilaritySettings& s)
{
    QStringList selection;
    if (m_ranked.empty())
        return selection;
    const int coeff = s.minCoeff > 0 ? s.minCoeff : 1;
    // Example: top rate 80, coefficient 2 and minimum 30 give a threshold of max(30, 40) = 40.
    const int threshold = std::max(s.minimum, roundHalfEven(double(m_ranked.front().rate) / coeff));
    for (const SimilarIdea& idea : m_ranked) {
        // Ranked rates fall as the list goes on, so the loop stops at the first rate under the
        // threshold.
        if (selection.size() >= s.maxCount || idea.rate < threshold)
            break;
        selection << idea.identifier;
    }
    return selection;
}

QStringList SimilarIdeas::findSimilar(const QString& source, const QString& currentIdea, const SimilaritySettings& s)
{
    m_candidates.clear();
    m_order.clear();
    m_ranked.clear();
    QStringList selection;
    {
        const BusyGuard busy(m_base.status(), QStringLiteral("Recherche d'idées semblables"));
        const QStringList keys = source.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        int total = 0;
        for (const QString& key : keys) {
            const int w = weight(key, s);
            if (!(s.selectMin < w && w < s.selectMax))
                continue;
            addKey(key, w, currentIdea);
            total += w;
        }
        if (s.generalise)
            penaliseOtherKeys(keys, s);
        // Without any usable key the total stays 0, nothing is ranked and take returns an empty
        // list.
        if (total != 0)
            rank(total);
        selection = take(s);
    }
    if (!selection.isEmpty())
        return selection;
    if (m_candidates.empty()) {
        m_errors.reportError(kNoSimilarIdeaMessage, true);
        return selection;
    }
    // Candidates exist but none passed the threshold, so the person may accept up to kMaxWeaker of
    // the best-ranked ones.
    if (m_errors.showMessage(kWeakerIdeasQuestion, int{Msg::YesNo} | Msg::Question) == Msg::AnswerYes)
        for (std::size_t i = 0; i < m_ranked.size() && i < std::size_t(kMaxWeaker); ++i)
            selection << m_ranked[i].identifier;
    return selection;
}

std::optional<QString> SimilarIdeas::sourceOfText(const QString& text, KeyAnalyzer& analyzer)
{
    const QString source = analyzer.analyseText(text);
    // A source longer than kLongSource characters is used only if the person answers yes;
    // otherwise there is no source.
    if (source.size() > kLongSource && m_errors.showMessage(kGeneralTextQuestion, Msg::YesNo) != Msg::AnswerYes)
        return std::nullopt;
    return source;
}

} // namespace velarin
