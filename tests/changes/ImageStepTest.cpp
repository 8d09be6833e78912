#include "changes/ImageStep.h"
#include "tests/support/RomFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A patterned image and a copy changed at its first byte, in a run of three bytes with one
// unchanged byte inside a run of five, and at its last byte.
class ImageStepTest : public testing::Test {
protected:
    ImageStepTest() : before_(fixture::PatternedImage(0x57E9)), after_(before_) {
        before_[0x0] = 0x4E;
        after_[0x0] = 0x00;
        for (std::size_t i = 0x1AC10; i < 0x1AC13; ++i) {
            before_[i] = 0x11;
            after_[i] = 0x22;
        }
        for (std::size_t i = 0x34BD0; i < 0x34BD5; ++i) {
            before_[i] = 0x30;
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
    EXPECT_EQ(step.ChangedBytes(), 9u);
    EXPECT_FALSE(step.Empty());
}

TEST_F(ImageStepTest, UndoAndRedoWriteOnlyTheStepsBytes) {
    const ImageStep step(before_, after_);
    RomImage image = after_;
    image[0x200] ^= 0xFF;  // a later change elsewhere, which neither undo nor redo touches
    step.Undo(image);
    EXPECT_EQ(fixture::ChangedOffsets(before_, image), std::vector<std::size_t>{0x200});
    step.Redo(image);
    EXPECT_EQ(fixture::ChangedOffsets(after_, image), std::vector<std::size_t>{0x200});
}

TEST_F(ImageStepTest, IdenticalImagesMakeAnEmptyStep) {
    const ImageStep step(before_, before_);
    EXPECT_TRUE(step.Empty());
    EXPECT_EQ(step.ChangedBytes(), 0u);
    EXPECT_FALSE(step.Touches(0, kRomSize));
}

struct TouchCase {
    std::size_t offset;
    std::size_t length;
    bool touches;
};

class ImageStepTouchTest : public ImageStepTest, public testing::WithParamInterface<TouchCase> {};

TEST_P(ImageStepTouchTest, TellsWhetherARangeHoldsAChangedByte) {
    const ImageStep step(before_, after_);
    const TouchCase& c = GetParam();
    EXPECT_EQ(step.Touches(c.offset, c.length), c.touches)
        << std::hex << c.offset << "+" << c.length;
}

INSTANTIATE_TEST_SUITE_P(Ranges, ImageStepTouchTest,
                         testing::Values(TouchCase{0x0, 1, true}, TouchCase{0x1, 0x1AC0F, false},
                                         TouchCase{0x1, 0x1AC10, true}, TouchCase{0x1AC12, 1, true},
                                         TouchCase{0x1AC11, 0, false},
                                         TouchCase{0x1AC13, 0x34BD0 - 0x1AC13, false},
                                         TouchCase{0x34BD2, 1, false}, TouchCase{0x34BD2, 2, true},
                                         TouchCase{0x1AC00, 0x100, true},
                                         TouchCase{0x34BD5, kRomSize - 1 - 0x34BD5, false},
                                         TouchCase{kRomSize - 1, 1, true}));

}  // namespace
