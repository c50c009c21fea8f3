// "Do It For Me" scripts as a guide page hands them over, split and read against a recorder of
// the steps. A step makes at most two actions (a tool and its option, a reported mismatch and
// its layer), and the sizes a step asks for stay inside the ranges the tools offer.
#include "fuzz/FuzzSupport.h"
#include "src/scripting/doit/DoItParser.h"
#include "src/scripting/doit/DoItRecorder.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    const DoItParser parser(std::string_view(reinterpret_cast<const char*>(data), size));
    Fuzz::Check(parser.GetKeywords().size() == parser.GetArguments().size(), "every keyword has its arguments");
    for (const std::string& keyword : parser.GetKeywords())
        Fuzz::Check(!keyword.empty() && keyword.find_first_of("; ") == std::string::npos, "a keyword is one word");

    class Checked : public DoItRecorder {
    public:
        void SetBrushSize(int diameter) override
        {
            Fuzz::Check(diameter >= 1 && diameter <= 500, "a brush tip of 1 to 500 pixels");
            DoItRecorder::SetBrushSize(diameter);
        }
        void SetToolOpacity(int opacity) override
        {
            Fuzz::Check(opacity >= 0 && opacity <= 100, "a tool opacity of 0 to 100");
            DoItRecorder::SetToolOpacity(opacity);
        }
    } steps;
    parser.Run(steps);
    Fuzz::Check(steps.log.size() <= 2 * parser.GetKeywords().size(), "a step makes at most two actions");
    return 0;
}
