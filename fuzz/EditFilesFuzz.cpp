#include "changes/GameTable.h"
#include "changes/JsonLineIndex.h"
#include "changes/TableEdits.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ImageFromInput.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Any text read as an edit file, JSON and CSV alike, as `orvanta-cli import` reads, checks and
// writes it: nothing crashes or reaches outside its memory; a byte order mark before the text
// changes nothing; and edits that have no problem are written so that every changed value reads
// back from the written image. The line index of the JSON reader's problems reads any bytes.

namespace {

// The image the saved inputs were exported from: the bytes 0 to 250 over and over, so that the
// monster records overlap each other and the other tables.
constexpr std::size_t kPeriod = 251;

struct Images {
    RomImage image;
    RomImage written;
};

Images& TheImages() {
    static const auto images = [] {
        auto made = std::make_unique<Images>();
        std::uint8_t period[kPeriod];
        for (std::size_t i = 0; i < kPeriod; ++i) {
            period[i] = static_cast<std::uint8_t>(i);
        }
        FillImageFromInput(made->image, period, kPeriod, 0);
        return made;
    }();
    return *images;
}

QStringList Texts(const std::vector<EditProblem>& problems) {
    QStringList texts;
    for (const EditProblem& problem : problems) {
        texts.append(problem.Text());
    }
    return texts;
}

void CheckWritten(const EditSet& edits, const RomImage& image, RomImage& written) {
    written = image;
    edits.Apply(written);
    for (const EntryEdits& entry : edits.Entries()) {
        const FieldValues before = entry.table->Read(image, entry.entry.value);
        const FieldValues after = entry.table->Read(written, entry.entry.value);
        for (std::size_t f = 0; f < entry.values.size(); ++f) {
            if (entry.values[f] && entry.values[f] != before[f]) {
                FUZZ_CHECK(after[f] == entry.values[f]);
            }
        }
    }
}

void CheckFile(const QString& name, const QByteArray& text) {
    Images& images = TheImages();
    EditSet edits(images.image);
    edits.Read(name, text);
    const std::vector<EditProblem> problems = edits.Problems();
    if (!text.startsWith("\xEF\xBB\xBF")) {
        EditSet marked(images.image);
        marked.Read(name, "\xEF\xBB\xBF" + text);
        FUZZ_CHECK(Texts(marked.Problems()) == Texts(problems));
    }
    if (problems.empty()) {
        CheckWritten(edits, images.image, images.written);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // A name ending in .json or .csv gives the format; standard input is told by its text.
    for (const char* name : {"edits.json", "edits.csv", "<stdin>"}) {
        CheckFile(QString::fromLatin1(name), text);
    }
    const JsonLineIndex lines(text);
    FUZZ_CHECK(lines.Line(JsonLineIndex::kTop) >= 1);
    return 0;
}
