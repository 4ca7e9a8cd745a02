#include "proposals/edited_strings.h"

#include <algorithm>

#include "proposals/closeness.h"
#include "proposals/vocabulary.h"

namespace zantrel {
namespace {

using detail::CloseEnough;
using detail::kCloseDenominator;
using detail::kCloseNumerator;
using detail::kNoWord;
using detail::Measure;
using detail::Slip;
using detail::Vocabulary;
using detail::WordLists;
using detail::WordsOf;

// Whether the words hold the original's folded word, or a word with a slip from it.
bool Holds(const Vocabulary& vocabulary, std::span<const std::uint32_t> words,
           std::uint32_t folded) {
  const bool slips = vocabulary.MaySlipAsOriginal(folded);
  return std::any_of(words.begin(), words.end(), [&](std::uint32_t w) {
    const std::uint32_t own = vocabulary.Folded(w);
    return own == folded ||
           (slips && vocabulary.MaySlipAsCandidate(own) && vocabulary.SlipCommon(folded, own) != 0);
  });
}

// A string as it is measured: one too long to be an edited string, as nothing.
std::string_view Measurable(std::string_view string) {
  return string.size() <= kLongestEditedString ? string : std::string_view();
}

struct Pair {
  EditCloseness closeness;
  std::uint32_t original;
  std::uint32_t candidate;
};

// The candidates by the folded words they hold, each list in the order of the candidates'
// weights (their ranks), so that the candidates of a range of weights are a stretch of it.
class Postings {
 public:
  struct Ranked {
    std::uint32_t candidate;
    std::uint32_t weight;
  };

  Postings(const WordLists& candidates, const Vocabulary& vocabulary) {
    byRank_.resize(candidates.size());
    for (std::uint32_t c = 0; c < candidates.size(); ++c)
      byRank_[c] = {c, candidates[c].weight};
    std::stable_sort(byRank_.begin(), byRank_.end(),
                     [](const Ranked& x, const Ranked& y) { return x.weight < y.weight; });

    // Counted, then filled; a word a candidate holds twice is listed once.
    begins_.assign(vocabulary.FoldedCount() + 1, 0);
    std::vector<std::uint32_t> listedFor(vocabulary.FoldedCount(), kNoWord);
    for (std::uint32_t rank = 0; rank < byRank_.size(); ++rank) {
      for (const std::uint32_t w : candidates[byRank_[rank].candidate].words) {
        const std::uint32_t f = vocabulary.Folded(w);
        if (listedFor[f] != rank) {
          listedFor[f] = rank;
          ++begins_[f + 1];
        }
      }
    }
    for (std::size_t f = 1; f < begins_.size(); ++f)
      begins_[f] += begins_[f - 1];
    holders_.resize(begins_.back());
    std::vector<std::uint32_t> next(begins_.begin(), begins_.end() - 1);
    std::fill(listedFor.begin(), listedFor.end(), kNoWord);
    for (std::uint32_t rank = 0; rank < byRank_.size(); ++rank) {
      for (const std::uint32_t w : candidates[byRank_[rank].candidate].words) {
        const std::uint32_t f = vocabulary.Folded(w);
        if (listedFor[f] != rank) {
          listedFor[f] = rank;
          holders_[next[f]++] = rank;
        }
      }
    }
  }

  // The ranks of the candidates that hold the folded word and weigh from `least` to `most`.
  std::span<const std::uint32_t> Holders(std::uint32_t folded, std::uint64_t least,
                                         std::uint64_t most) const {
    const auto all = std::span<const std::uint32_t>(holders_).subspan(
        begins_[folded], begins_[folded + 1] - begins_[folded]);
    const auto first = std::lower_bound(all.begin(), all.end(), FirstRankOf(least));
    const auto last = std::lower_bound(first, all.end(), FirstRankOf(most + 1));
    return {first, last};
  }
  std::size_t HolderCount(std::uint32_t folded) const {
    return begins_[folded + 1] - begins_[folded];
  }

  Ranked AtRank(std::uint32_t rank) const { return byRank_[rank]; }

 private:
  // The first rank of the candidates of this weight or heavier.
  std::uint32_t FirstRankOf(std::uint64_t weight) const {
    return static_cast<std::uint32_t>(
        std::partition_point(byRank_.begin(), byRank_.end(),
                             [&](const Ranked& r) { return r.weight < weight; }) -
        byRank_.begin());
  }

  std::vector<Ranked> byRank_;
  std::vector<std::uint32_t> begins_;
  std::vector<std::uint32_t> holders_;  // ranks
};

// Finds the close enough candidates of one original after another.
//
// Both kinds of words kept weigh at most 4 * shared each, where `shared` is the weight of the
// original's words that the candidate holds (itself, in any case, or with a slip), so closeness
// >= t needs 2 * shared >= t * (weightA + weightB); and with shared <= min(weightA, weightB),
// only candidates of weights from about t / 2 to 2 / t times the original's can be close.
//
// The original's words are taken the rarest first (for their weight), and the candidates that
// hold them gathered, until the words not taken could no longer make up the share on their own:
// a candidate that holds none of the words taken cannot be close enough. The heavier the
// candidate, the more it must share, so the fewer words need taking for it: each word is looked
// up only among the candidates light enough to need it. Only the candidates gathered can still
// be close enough; the other words complete their share, and those whose share falls short are
// never measured.
class CloseCandidates {
 public:
  CloseCandidates(const WordLists& candidates, const Vocabulary& vocabulary)
      : candidates_(candidates),
        vocabulary_(vocabulary),
        postings_(candidates, vocabulary),
        measure_(vocabulary),
        entries_(candidates.size(), 0) {}

  // Adds the original's close enough candidates to `pairs`.
  void Find(std::uint32_t o, WordsOf original, std::vector<Pair>& pairs) {
    if (original.weight == 0)
      return;
    Plan(original);
    stamp_ = std::uint64_t{o + 1} << 32;
    gathered_.clear();
    std::size_t taken = 0;
    for (; taken < features_.size() && features_[taken].heaviest >= lightest_; ++taken) {
      const Feature& f = features_[taken];
      Walk<true>(f.folded, lightest_, f.heaviest, f.weight);
    }
    // A word that many times more candidates hold than were gathered costs more to walk than to
    // look up among the words of the few gathered candidates that need it.
    unlisted_.clear();
    for (std::size_t k = 0; k < features_.size(); ++k) {
      const Feature& f = features_[k];
      const std::uint64_t neededAbove = k < taken ? f.heaviest : 0;
      if (f.holders > 4 * gathered_.size() + 64)
        unlisted_.push_back({f.folded, f.weight, neededAbove});
      else
        Walk<false>(f.folded, std::max(lightest_, neededAbove + 1), heaviest_, f.weight);
    }
    measure_.SetOriginal(original);
    for (const std::uint32_t rank : gathered_) {
      const auto [c, weightB] = postings_.AtRank(rank);
      if (!CanShareEnough(entries_[rank] & ~kStamp, c, weightB, original.weight))
        continue;
      if (const std::optional<EditCloseness> closeness = measure_.IfClose(candidates_[c]))
        pairs.push_back({*closeness, o, c});
    }
  }

 private:
  static constexpr std::uint64_t kStamp = ~std::uint64_t{UINT32_MAX};

  struct Feature {
    std::uint32_t folded;
    std::uint32_t weight;    // in the original, all its occurrences
    std::uint64_t holders;   // how many candidates hold it or a word with a slip from it
    std::uint64_t heaviest;  // the heaviest candidate that needs it taken, if any
  };
  struct Unlisted {
    std::uint32_t folded;
    std::uint32_t weight;
    std::uint64_t neededAbove;  // the weights of the candidates that have yet to look it up
  };

  // The original's distinct folded words in the order they are taken, and for each the
  // heaviest candidate that needs it taken: feature k is needed for weight weightB while the
  // features from k on could make up the share, 2 * rest >= t * (weightA + weightB).
  void Plan(WordsOf original) {
    const std::uint64_t weightA = original.weight;
    features_.clear();
    for (const std::uint32_t w : original.words) {
      const std::uint32_t folded = vocabulary_.Folded(w);
      features_.push_back({folded, vocabulary_.Weight(folded), 0, 0});
    }
    std::sort(features_.begin(), features_.end(),
              [](const Feature& x, const Feature& y) { return x.folded < y.folded; });
    std::size_t distinct = 0;
    for (const Feature& f : features_) {
      if (distinct > 0 && features_[distinct - 1].folded == f.folded)
        features_[distinct - 1].weight += f.weight;
      else
        features_[distinct++] = f;
    }
    features_.resize(distinct);
    for (Feature& f : features_) {
      f.holders = postings_.HolderCount(f.folded);
      for (const Slip& slip : vocabulary_.SlipsOf(f.folded))
        f.holders += postings_.HolderCount(slip.candidate);
    }
    // The fewer holders for its weight, the sooner a word is taken: the words taken must weigh
    // enough, and each holder costs a visit.
    std::sort(features_.begin(), features_.end(), [](const Feature& x, const Feature& y) {
      const std::uint64_t costX = x.holders * y.weight;
      const std::uint64_t costY = y.holders * x.weight;
      return costX != costY ? costX < costY : x.folded < y.folded;
    });
    // 2 * min(weightA, weightB) >= t * (weightA + weightB).
    constexpr std::uint64_t kRest = 2 * kCloseDenominator - kCloseNumerator;
    lightest_ = (kCloseNumerator * weightA + kRest - 1) / kRest;
    heaviest_ = kRest * weightA / kCloseNumerator;
    std::uint64_t rest = weightA;
    for (Feature& f : features_) {
      const std::uint64_t reach = 2 * rest * kCloseDenominator;
      f.heaviest = reach >= kCloseNumerator * (weightA + lightest_)
                       ? std::min(heaviest_, reach / kCloseNumerator - weightA)
                       : 0;
      rest -= f.weight;
    }
  }

  // Adds the feature's weight to the share of its holders that weigh from `least` to `most`, of
  // all of them when gathering, else of those gathered.
  template <bool kGather>
  void Walk(std::uint32_t folded, std::uint64_t least, std::uint64_t most, std::uint32_t weight) {
    auto visit = [&](std::uint32_t holder) {
      for (const std::uint32_t rank : postings_.Holders(holder, least, most)) {
        std::uint64_t& entry = entries_[rank];
        if ((entry & kStamp) != stamp_) {
          if (!kGather)
            continue;
          entry = stamp_;
          gathered_.push_back(rank);
        }
        entry += weight;
      }
    };
    visit(folded);
    for (const Slip& slip : vocabulary_.SlipsOf(folded))
      visit(slip.candidate);
  }

  // Whether the share walked, with what the candidate holds of the words not walked for its
  // weight, could make closeness t.
  bool CanShareEnough(std::uint64_t walked, std::uint32_t c, std::uint64_t weightB,
                      std::uint64_t weightA) const {
    std::uint64_t unsure = 0;
    for (const Unlisted& u : unlisted_)
      unsure += weightB > u.neededAbove ? u.weight : 0;
    if (!CloseEnough(2 * (walked + unsure), weightA + weightB))
      return false;
    if (unsure == 0)
      return true;
    std::uint64_t held = 0;
    for (const Unlisted& u : unlisted_) {
      if (weightB > u.neededAbove && Holds(vocabulary_, candidates_[c].words, u.folded))
        held += u.weight;
    }
    return CloseEnough(2 * (walked + held), weightA + weightB);
  }

  const WordLists& candidates_;
  const Vocabulary& vocabulary_;
  const Postings postings_;
  Measure measure_;
  // By rank: the original that last gathered the candidate (its number + 1) above its share.
  std::vector<std::uint64_t> entries_;
  std::uint64_t stamp_ = 0;
  std::vector<std::uint32_t> gathered_;  // ranks
  std::vector<Feature> features_;
  std::vector<Unlisted> unlisted_;
  std::uint64_t lightest_ = 0;  // the weights of the candidates that can be close
  std::uint64_t heaviest_ = 0;
};

}  // namespace

bool EditCloseness::CloseEnough() const {
  return detail::CloseEnough(kept, total);
}

EditCloseness MeasureEditCloseness(std::string_view original, std::string_view candidate) {
  Vocabulary vocabulary;
  std::vector<std::uint8_t> inOriginal;
  std::vector<std::uint8_t> inCandidate;
  WordLists a;
  WordLists b;
  a.Add(original, vocabulary, inOriginal);
  b.Add(candidate, vocabulary, inCandidate);
  inOriginal.resize(vocabulary.FoldedCount(), 0);
  inCandidate.resize(vocabulary.FoldedCount(), 0);
  vocabulary.FindSlips(inOriginal, inCandidate);
  Measure measure(vocabulary);
  measure.SetOriginal(a[0]);
  return measure.Closeness(b[0]);
}

std::vector<std::optional<std::size_t>> MatchEditedStrings(std::span<const Text> originals,
                                                           std::span<const Text> candidates) {
  std::vector<std::optional<std::size_t>> matches(originals.size());
  if (originals.empty() || candidates.empty())
    return matches;
  // The vocabulary grows as words come: a mod uses far fewer words than it has strings.
  Vocabulary vocabulary;
  std::vector<std::uint8_t> inOriginals;
  std::vector<std::uint8_t> inCandidates;
  WordLists originalWords;
  originalWords.Reserve(originals);
  for (const Text& original : originals)
    originalWords.Add(Measurable(original), vocabulary, inOriginals);
  WordLists candidateWords;
  candidateWords.Reserve(candidates);
  for (const Text& candidate : candidates)
    candidateWords.Add(Measurable(candidate), vocabulary, inCandidates);
  inOriginals.resize(vocabulary.FoldedCount(), 0);
  inCandidates.resize(vocabulary.FoldedCount(), 0);
  vocabulary.FindSlips(inOriginals, inCandidates);

  std::vector<Pair> pairs;
  CloseCandidates close(candidateWords, vocabulary);
  for (std::uint32_t o = 0; o < originalWords.size(); ++o)
    close.Find(o, originalWords[o], pairs);
  std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
    if (x.closeness != y.closeness)
      return x.closeness > y.closeness;
    if (x.original != y.original)
      return x.original < y.original;
    return x.candidate < y.candidate;
  });
  std::vector<bool> taken(candidates.size(), false);
  for (const Pair& pair : pairs) {
    if (matches[pair.original] || taken[pair.candidate])
      continue;
    matches[pair.original] = pair.candidate;
    taken[pair.candidate] = true;
  }
  return matches;
}

}  // namespace zantrel
