// The program on NIST's reference datasets: every certified value it shows
// keeps at least the digits of its floor, so a change that loses digits fails.
#include <gtest/gtest.h>

#include "accuracy/nist_accuracy.h"

namespace velmora::accuracy {
namespace {

TEST(NistAccuracy, EveryDatasetKeepsItsFloors)
{
    const std::vector<DatasetScores> results = scoreNistDatasets(VELMORA_SOURCE_DIR "/test/accuracy/nist");
    ASSERT_EQ(results.size(), nistDatasets().size());
    for (const DatasetScores& r : results) {
        EXPECT_EQ(r.failure, "") << r.dataset->name;
        EXPECT_EQ(r.scores.size(), r.failure.empty() ? r.dataset->certified.size() : 0u) << r.dataset->name;
        for (const Score& s : r.scores)
            EXPECT_GE(s.correctDigits, s.certified->floor)
                << r.dataset->name << " " << s.certified->quantity << " shows " << s.shown << ", certified "
                << s.certified->value;
    }
}

// A table that cannot be read must not be published as a score of 0.
TEST(NistAccuracy, AMissingTableIsAFailureOnThePage)
{
    const std::vector<DatasetScores> results = scoreNistDatasets(VELMORA_SOURCE_DIR "/test/accuracy/no such dir");
    for (const DatasetScores& r : results) {
        EXPECT_NE(r.failure, "") << r.dataset->name;
        EXPECT_TRUE(r.scores.empty()) << r.dataset->name;
    }
    const std::string page = accuracyReport(results);
    EXPECT_NE(page.find("| Norris | Lower | failed: "), std::string::npos) << page;
}

}  // namespace
}  // namespace velmora::accuracy
