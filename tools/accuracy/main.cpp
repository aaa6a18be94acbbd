// velmora-accuracy: scores the program on NIST's reference datasets and
// writes the published page, or checks that the committed page is current.
#include <iostream>
#include <string>

#include "accuracy/nist_accuracy.h"
#include "table/table_file.h"

int main(int argc, char** argv)
{
    const std::string args = argc > 1 ? argv[1] : "";
    // Only two forms are accepted: one argument not starting with "--" (the data folder), or
    // exactly "--check PAGE DATA_DIR". In both forms the data folder is argv[argc - 1].
    const bool check = argc == 4 && args == "--check";
    if (!(argc == 2 && !args.starts_with("--")) && !check) {
        std::cerr << "usage: velmora-accuracy DATA_DIR             the page, on standard output\n"
                     "       velmora-accuracy --check PAGE DATA_DIR  fails when PAGE is not the page\n";
        // Exit code 2 marks wrong usage, 1 marks a stale page or a thrown error, and 0 marks
        // success.
        return 2;
    }
    try {
        const std::string page =
            velmora::accuracy::accuracyReport(velmora::accuracy::scoreNistDatasets(argv[argc - 1]));
        if (!check) {
            std::cout << page;
            return 0;
        }
        // The committed page must match the generated text byte for byte.
        if (velmora::readWholeFile(argv[2]) == page) return 0;
        std::cerr << argv[2] << " differs from the figures the program produces now; run `make accuracy`"
                  << " and commit the page.\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
