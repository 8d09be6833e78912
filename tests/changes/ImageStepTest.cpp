/*
 * Checks the record of one edit, built from the images before and after it: which runs of bytes it
 * keeps, what Undo and Redo write, and that equal images give nothing. The fixture prepares a pair
 * of images with known differences, including the first and last bytes, where a scan for runs
 * could go wrong at its ends.
 */
#include "changes/ImageStep.h"
#include "tests/support/RomFixture.h"
#include "tests/support/StepBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A patterned image and a copy changed at its first byte, in a run of three bytes with one
// unchanged byte inside a run of five, and at its last byte.
class ImageStepTest : public testing::Test {
protected:
    // before_ is declared first and so is built first, which the copy into after_ needs. The body
    // sets both sides of each changed byte, so the expected values do not depend on the pattern.
    ImageStepTest() : before_(fixture::PatternedImage(0x57E9)), after_(before_) {
        before_[0x0] = 0x4E;
        after_[0x0] = 0x00;
        for (std::size_t i = 0x1AC10; i < 0x1AC13; ++i) {
            before_[i] = 0x11;
            after_[i] = 0x22;
        }
        for (std::size_t i = 0x34BD0; i < 0x34BD5; ++i) {
            before_[i] = 0x30;
            // The unchanged byte at 0x34BD2 splits the five into two runs of two, at 0x34BD0 and
            // 0x34BD3.
            after_[i] = i == 0x34BD2 ? 0x30 : 0x31;
        }
        before_[kRomSize - 1] = 0xFE;
        after_[kRomSize - 1] = 0xFF;
    }

    RomImage before_;
    RomImage after_;
};

TEST_F(ImageStepTest, KeepsOnlyTheChangedRunsWithTheirBytesBeforeAndAfter) {
    const ImageStep step(before_, after_);
    const std::vector<ChangedRun>& runs = step.Runs();
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].offset, 0x0u);
    EXPECT_EQ(runs[0].before, Bytes{0x4E});
    EXPECT_EQ(runs[0].after, Bytes{0x00});
    EXPECT_EQ(runs[1].offset, 0x1AC10u);
    EXPECT_EQ(runs[1].before, (Bytes{0x11, 0x11, 0x11}));
    EXPECT_EQ(runs[1].after, (Bytes{0x22, 0x22, 0x22}));
    EXPECT_EQ(runs[2].offset, 0x34BD0u);
    EXPECT_EQ(runs[2].after, (Bytes{0x31, 0x31}));
    EXPECT_EQ(runs[3].offset, 0x34BD3u);
    EXPECT_EQ(runs[3].before, (Bytes{0x30, 0x30}));
    EXPECT_EQ(runs[4].offset, 0x6000Fu);
    EXPECT_EQ(runs[4].before, Bytes{0xFE});
    EXPECT_EQ(runs[4].after, Bytes{0xFF});
    // The runs hold 1 + 3 + 2 + 2 + 1 bytes; the unchanged byte between the third and fourth is
    // not counted.
    EXPECT_EQ(fixture::ChangedBytes(step), 9u);
    EXPECT_FALSE(step.Empty());
}

TEST_F(ImageStepTest, UndoAndRedoWriteOnlyTheStepsBytes) {
    const ImageStep step(before_, after_);
    RomImage image = after_;
    image[0x200] ^= 0xFF;  // a later change elsewhere, which neither undo nor redo touches
    step.Undo(image);
    // Only the later change still differs, so Undo put back the step's bytes and left the rest
    // alone.
    EXPECT_EQ(fixture::ChangedOffsets(before_, image), std::vector<std::size_t>{0x200});
    step.Redo(image);
    EXPECT_EQ(fixture::ChangedOffsets(after_, image), std::vector<std::size_t>{0x200});
}

TEST_F(ImageStepTest, IdenticalImagesMakeAnEmptyStep) {
    const ImageStep step(before_, before_);
    EXPECT_TRUE(step.Empty());
    EXPECT_EQ(fixture::ChangedBytes(step), 0u);
}

}  // namespace
