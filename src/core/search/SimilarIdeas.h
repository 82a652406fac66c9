#pragma once
// The ideas like a given key list: each shared key counts with a weight,
// larger for rarer keys in the weighted mode; keys too common or too rare are
// left out.  The best candidates, at or above a threshold tied to the best
// score, become the selection, most similar first.
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace velarin {

class AppSettings;
class ErrorReporter;
class IdeaBase;
class KeyAnalyzer;

// The section "Similitude" of the base settings, read at each search.
struct SimilaritySettings {
    int selectMin = 75;
    int selectMax = 95;
    bool weighted = true;
    bool generalise = false; // keys the candidate has and the source lacks lower its score
    int nonGeneralRate = 10;
    int minimum = 0;
    int minCoeff = 2;        // read as 1 when 0 or less
    int maxCount = 50;

    static SimilaritySettings read(const AppSettings& settings);
};

// One idea found like the source: its rate in percent and the keys it shares,
// heaviest first.
struct SimilarIdea {
    QString identifier;
    int rate = 0;
    QStringList sharedKeys;
};

class SimilarIdeas {
public:
    // How many ideas carry a key (the analyser's counts, from the opening of the base).
    using KeyCount = std::function<int(const QString& key)>;

    SimilarIdeas(IdeaBase& base, ErrorReporter& errors, KeyCount keyCount)
        : m_base(base), m_errors(errors), m_keyCount(std::move(keyCount)) {}

    // The candidates are kept to this many.
    static constexpr int kMaxCandidates = 4096;
    // "Yes" to seeing the weaker ideas lists this many, room left for the current idea.
    static constexpr int kMaxWeaker = 511;
    // A key list longer than this asks before searching from a text.
    static constexpr int kLongSource = 200;

    // FindSimilar: the identifiers to list, most similar first (the caller
    // appends the current idea); empty when nothing is to be listed (told).
    QStringList findSimilar(const QString& source, const QString& currentIdea, const SimilaritySettings& s);
    // The ideas of the last search, most similar first, with their shared keys.
    const std::vector<SimilarIdea>& ranked() const { return m_ranked; }

    // The weight of a key with these settings.
    int weight(const QString& key, const SimilaritySettings& s) const;

    // From a text (the clipboard's, or the one typed): its key list, after
    // asking when it is long; nothing when the person said No.
    std::optional<QString> sourceOfText(const QString& text, KeyAnalyzer& analyzer);

private:
    struct Candidate {
        int score = 0; // 0 minus the weights of the shared keys
        std::vector<std::pair<int, QString>> shared;
    };
    void addKey(const QString& key, int w, const QString& currentIdea);
    void penaliseOtherKeys(const QStringList& source, const SimilaritySettings& s);
    void rank(int total);
    QStringList take(const SimilaritySettings& s);

    IdeaBase& m_base;
    ErrorReporter& m_errors;
    KeyCount m_keyCount;
    std::map<QString, Candidate> m_candidates;
    std::vector<QString> m_order; // candidates in the order they came
    std::vector<SimilarIdea> m_ranked;
};

inline const QString kNoSimilarIdeaMessage = QStringLiteral("Pas d'idée similaire");
inline const QString kTooManyCandidatesMessage =
    QStringLiteral("Il y a trop de candidats et la liste définitive risque d'être incomplète.");
inline const QString kWeakerIdeasQuestion = QStringLiteral(
    "Il existe des idées semblables, mais avec un taux de similitude trop faible. Voulez-vous les voir tout de même?");
inline const QString kGeneralTextQuestion =
    QStringLiteral("Le texte est un peu trop général, et les idées risquent d'être incohérentes.\r\n"
                   "Voulez-vous tout de même poursuivre la recherche?");
inline const QString kNoClipboardTextMessage =
    QStringLiteral("Le presse-papiers doit contenir un texte d'après lequel les idées doivent être recherchées.");
// The text of the small window before anything is typed.
inline const QString kNoTypedText = QStringLiteral("[Pas de texte]");

} // namespace velarin
