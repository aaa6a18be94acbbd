// The batch steps in process, on a small window with one control of every
// kind the steps reach.
#include <sstream>

#include <gtest/gtest.h>

#include "batch/batch_runner.h"
#include "table/menu_gen.h"

namespace velmora::batch {
namespace {

// A small window with one control of each kind the runner reaches. Its handlers append the
// control's name to `log`, and `Salva` stores its dialog answers in `answers`, so tests read what
// the steps did from these two vectors.
class TProva : public Window {
public:
    TProva() : Window("TProva", "Prova", 400, 300)
    {
        // `Singoli` starts checked and shares the group "punti" with `Uniti`, so setting one
        // unchecks the other.
        declare(Singoli).onChange = [this] { log.push_back("Singoli"); };
        declare(Uniti).onChange = [this] { log.push_back("Uniti"); };
        declare(Scelta).onChange = [this] { log.push_back("Scelta"); };
        Scelta.items = {"uno", "due"};
        Scelta.itemIndex = 0;
        declare(Lista).onItemClick = [this](int i) { Lista.items[i].checked = !Lista.items[i].checked; };
        // Two items carry the text "A", which lets the check-list test see how repeated `--set`
        // steps pick among items of the same text.
        for (const char* t : {"A", "B", "A"}) Lista.add(t);
        // One click asks three times, one more than the answers the dialog test queues, so the
        // last ask shows what a dialog gets once the queue is empty.
        declare(Salva).onClick = [this] {
            for (int i = 0; i < 3; ++i) {
                const auto choice = platform->askSaveFile({});
                answers.push_back(choice ? std::optional<std::string>(choice->path) : std::nullopt);
            }
        };
        declare(Grafico).title = "Prova";
        // This control is hidden only so that the runner's hidden-control failure can be reached.
        declare(Nascosto).visible = false;
    }

    RadioButton Singoli{"Singoli", "Punti Singoli", "punti", true};
    RadioButton Uniti{"Uniti", "Punti Uniti", "punti"};
    ComboBox Scelta{"Scelta", "Scelta"};
    CheckList Lista{"Lista"};
    Button Salva{"Salva", "Salva"};
    ChartBox Grafico;
    EditBox Nascosto{"Nascosto", ""};

    // The fixture points this at its `BatchPlatform`, so `Salva`'s dialogs draw from the answer
    // queue that `--answer` steps fill.
    Platform* platform = nullptr;
    std::vector<std::string> log;
    std::vector<std::optional<std::string>> answers;
};

class BatchRunnerTest : public ::testing::Test {
protected:
    // Members start in declaration order: `out` and `charts` before `platform`, then `menu`,
    // `prova` and `runner`. The chart callback records the chart title and path instead of writing
    // a picture. `--window` can name only the two windows passed to `runner`.
    BatchRunnerTest()
        : platform(out, [this](const ChartModel& c, const std::string& path) { charts.emplace_back(c.title, path); }),
          menu(platform), runner(platform, menu, {&menu, &prova})
    {
        prova.platform = &platform;
    }

    void steps(const std::vector<std::string>& args)
    {
        // The whole line is parsed before any step runs, so a malformed argument throws before
        // anything happens. The current window and the queued answers carry over between calls on
        // the same `runner`.
        for (const Step& s : parseArguments(args)) runner.perform(s);
    }
    // The message of the failure the steps meet.
    std::string failure(const std::vector<std::string>& args)
    {
        // Steps before the failing one stay done, and if nothing throws the result is "no
        // failure".
        try {
            steps(args);
        } catch (const Error& e) {
            return e.what();
        }
        return "no failure";
    }

    std::ostringstream out;
    std::vector<std::pair<std::string, std::string>> charts;
    BatchPlatform platform;
    TMenuGEN menu;  // no analysis window registered
    TProva prova;
    BatchRunner runner;
};

TEST(BatchArguments, MalformedCommandLines)
{
    // Each case pairs a command line with the exact message. The third case shows that a following
    // option is not taken as FILE.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--frobnicate"}, "Unknown argument \"--frobnicate\""},
        {{"--open"}, "--open needs FILE"},
        {{"--open", "--click", "X"}, "--open needs FILE"},
        {{"--save-grid", "Tabella_TXT"}, "--save-grid needs CONTROL FILE"},
        {{"--set", "NumeroCifre_TXT"}, "--set needs CONTROL=VALUE, not \"NumeroCifre_TXT\""},
        {{"--set", "=3"}, "--set needs CONTROL=VALUE, not \"=3\""},
    };
    for (const auto& [args, message] : cases) {
        try {
            parseArguments(args);
            // This is reached only when parsing accepted the line.
            ADD_FAILURE() << "accepted " << args[0];
        } catch (const BatchError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

TEST(BatchArguments, SetSplitsAtTheFirstEqualsSign)
{
    // The value keeps everything after the first '=', including any later '='.
    const auto steps = parseArguments({"--set", "Formula_TXT=A=B", "--save-grid", "Tabella_TXT", "r.txt"});
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].name, "Formula_TXT");
    EXPECT_EQ(steps[0].value, "A=B");
    EXPECT_EQ(steps[1].kind, Step::Kind::SaveGrid);
    EXPECT_EQ(steps[1].name, "Tabella_TXT");
    EXPECT_EQ(steps[1].value, "r.txt");
}

TEST(BatchMessages, OneLineEach)
{
    // Carriage returns and line feeds become backslash sequences, while a backslash already in the
    // text stays single.
    EXPECT_EQ(oneLine("a\rb\r\nc\\d"), "a\\rb\\r\\nc\\d");
}

TEST_F(BatchRunnerTest, RadioButtonsRunTheirHandlerOnlyOnAChange)
{
    // The second `--set` finds `Uniti` already checked, so its handler runs once.
    steps({"--window", "TProva", "--set", "Uniti=true", "--set", "Uniti=true"});
    EXPECT_TRUE(prova.Uniti.checked);
    EXPECT_FALSE(prova.Singoli.checked);
    EXPECT_EQ(prova.log, std::vector<std::string>{"Uniti"});
    // `failure` uses the same runner, so `TProva` is still the current window here.
    EXPECT_EQ(failure({"--set", "Uniti=yes"}), "--set Uniti takes true or false, not \"yes\"");
}

TEST_F(BatchRunnerTest, ComboBoxItemByText)
{
    steps({"--window", "TProva", "--set", "Scelta=due"});
    EXPECT_EQ(prova.Scelta.itemIndex, 1);
    EXPECT_EQ(prova.log, std::vector<std::string>{"Scelta"});
    // A missing item fails and leaves the earlier index in place.
    EXPECT_EQ(failure({"--set", "Scelta=tre"}), "The combo box Scelta has no item \"tre\"");
    EXPECT_EQ(prova.Scelta.itemIndex, 1);
}

TEST_F(BatchRunnerTest, CheckListTicksItemsOfOneTextInTurnAndClears)
{
    // After three sets, items 0 and 2 (both "A") are ticked and item 1 is untouched.
    steps({"--window", "TProva", "--set", "Lista=A", "--set", "Lista=A", "--set", "Lista=A"});
    EXPECT_TRUE(prova.Lista.items[0].checked);
    EXPECT_FALSE(prova.Lista.items[1].checked);
    EXPECT_TRUE(prova.Lista.items[2].checked);
    steps({"--clear", "Lista"});
    for (const auto& item : prova.Lista.items) EXPECT_FALSE(item.checked);
    EXPECT_EQ(failure({"--set", "Lista=Z"}), "The list Lista has no item \"Z\"");
    EXPECT_EQ(failure({"--clear", "Scelta"}), "--clear works on check lists; Scelta is not one");
}

TEST_F(BatchRunnerTest, AnswersServeTheDialogsInOrderThenCancel)
{
    // The two queued answers serve `Salva`'s first two dialogs. The third finds the queue empty
    // and gets `nullopt`, as if cancelled.
    steps({"--window", "TProva", "--answer", "a.txt", "--answer", "b.txt", "--click", "Salva"});
    EXPECT_EQ(prova.answers, (std::vector<std::optional<std::string>>{"a.txt", "b.txt", std::nullopt}));
    // `finish` passes once every answer is used, but an answer left unused makes it throw
    // `BatchError`.
    EXPECT_NO_THROW(runner.finish());
    steps({"--answer", "c.txt"});
    EXPECT_THROW(runner.finish(), BatchError);
}

TEST_F(BatchRunnerTest, ChartOfTheCurrentWindow)
{
    // Before any `--window` step the current window is the menu, which has no chart.
    EXPECT_EQ(failure({"--save-chart", "c.png"}), "The window TMenuGEN has no chart");
    steps({"--window", "TProva", "--save-chart", "c.png"});
    // The recorded title comes from `Grafico.title` set in `TProva`.
    EXPECT_EQ(charts, (std::vector<std::pair<std::string, std::string>>{{"Prova", "c.png"}}));

    std::ostringstream messages;
    // A platform built with an empty chart callback throws when asked to save a picture.
    BatchPlatform withoutQt(messages, {});
    EXPECT_THROW(withoutQt.saveChartPicture(prova.Grafico, "c.png"), Error);
}

TEST_F(BatchRunnerTest, ControlsAUserCannotReach)
{
    steps({"--window", "TProva"});
    // Each failure names the control and the window it was looked up in.
    EXPECT_EQ(failure({"--set", "Nessuno=1"}), "The window TProva has no control \"Nessuno\"");
    EXPECT_EQ(failure({"--set", "Nascosto=1"}), "The control Nascosto of TProva is hidden");
    EXPECT_EQ(failure({"--click", "Scelta"}), "The control Scelta is not a button");
    EXPECT_EQ(failure({"--save-grid", "Scelta", "r.txt"}), "The control Scelta is not a grid");
    EXPECT_EQ(failure({"--window", "TNessuna"}), "Unknown window \"TNessuna\"");
}

TEST_F(BatchRunnerTest, AnalysisNeedsItsWindow)
{
    // This analysis name is known, but the menu has no window registered for it. An unknown name
    // gets the different message checked next.
    EXPECT_EQ(failure({"--analysis", "Descriptive statistics"}),
              "The analysis \"Descriptive statistics\" has no window in this program yet");
    EXPECT_EQ(failure({"--analysis", "Statistica"}), "Unknown analysis \"Statistica\"");
}

TEST_F(BatchRunnerTest, ClosingTheCurrentWindowReturnsToTheMainWindow)
{
    steps({"--window", "TProva"});
    // Closing the current window makes the runner fall back to the menu.
    platform.close(prova);
    EXPECT_EQ(&runner.current(), &menu);
    // Messages are written to `out` as one line each, with `\r` escaped and a newline at the end.
    platform.showMessage("ATTENZIONE.\rDue righe");
    EXPECT_EQ(out.str(), "ATTENZIONE.\\rDue righe\n");
}

}  // namespace
}  // namespace velmora::batch
