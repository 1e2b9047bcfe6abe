// The desktop program killed in the middle of a conversation and started again: the turn
// comes back. The test program runs the whole desktop program as a child process of its own
// ("--run-turn": say one sentence and wait to be killed; "--run-recover FOLDER": answer the
// start-up question and write what the window then holds into FOLDER), on Qt's offscreen
// platform, with settings and data in a fresh temporary folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "graph/channels.h"
#include "persistence/ovn_reader.h"
#include "persistence/ovrin_snapshot.h"
#include "qt/desktop_program.h"
#include "qt/text_convert.h"

#include "offscreen_home.h"

extern char** environ;

// Libraries under Qt (D-Bus, fontconfig) keep caches to the process's end on purpose.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libfontconfig.so\n";
}

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kSentence = "The cat sat on the mat.";

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void MakeApplicationNamed(QApplication&) {
    QApplication::setApplicationName(QStringLiteral("Ovrin"));
    QApplication::setOrganizationName(QStringLiteral("Ovrin"));
}

// Child: the program with a new ovrin; one turn, then it runs until it is killed.
int RunTurn(int argc, char** argv) {
    QApplication app(argc, argv);
    MakeApplicationNamed(app);
    ovrin::qt::DesktopProgram program;
    program.Start("");
    QTimer::singleShot(0, &program.mainView(), [&program] {
        QPlainTextEdit* input = program.mainView().inputArea();
        input->setPlainText(QString::fromLatin1(kSentence));
        QTest::keyClick(input, Qt::Key_Return);
    });
    return QApplication::exec();
}

// Child: the program started again; Yes to the start-up question, then the question, the
// title and the ovrin's bytes go to files in the folder, and the program ends.
int RunRecover(int argc, char** argv, const fs::path& out) {
    QApplication app(argc, argv);
    MakeApplicationNamed(app);
    ovrin::qt::DesktopProgram program;
    bool answered = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::ofstream(out / "question.txt") << ovrin::qt::FromQString(box->text());
            answered = true;
            box->button(QMessageBox::Yes)->click();
            return;
        }
        if (!answered) {
            return;
        }
        watch.stop();
        std::ofstream(out / "title.txt")
            << ovrin::qt::FromQString(program.mainView().windowTitle());
        ovrin::Channels quiet;
        std::string bytes;
        ovrin::OvrinBytes(*program.application().globals().gobjOvrin, quiet, bytes);
        std::ofstream(out / "ovrin.ovn", std::ios::binary) << bytes;
        QCoreApplication::exit(0);
    });
    watch.start(20);
    program.Start("");
    return QApplication::exec();
}

pid_t Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    return pid;
}

// Waits for a child to end by itself; false after the timeout (the child is then killed).
bool WaitFor(pid_t pid, int& status, std::chrono::seconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return false;
}

bool HasDescription(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == ".info") {
            return true;
        }
    }
    return false;
}

TEST(RecoveryEndToEnd, TheTurnOfAKilledProgramIsRecoveredAtTheNextStart) {
    const fs::path home = fs::path(::getenv("XDG_CONFIG_HOME")).parent_path();
    // A copy one second after a change.
    fs::create_directories(home / "config" / "Ovrin");
    std::ofstream(home / "config" / "Ovrin" / "Ovrin.ini") << "[Options]\nRecoverySeconds=1\n";
    const fs::path recovery = home / "data" / "Ovrin" / "Ovrin" / "recovery";

    const pid_t first = Spawn({"recovery_e2e", "--run-turn"});
    ASSERT_GT(first, 0);
    const auto end = std::chrono::steady_clock::now() + 90s;
    while (!HasDescription(recovery) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(50ms);
    }
    // Whether or not the copy came, the first program is killed as a crash would end it.
    ::kill(first, SIGKILL);
    int status = 0;
    ::waitpid(first, &status, 0);
    ASSERT_TRUE(HasDescription(recovery)) << "no recovery copy was written";
    ASSERT_TRUE(WIFSIGNALED(status));

    const fs::path out = home / "out";
    fs::create_directories(out);
    const pid_t second = Spawn({"recovery_e2e", "--run-recover", out.string()});
    ASSERT_GT(second, 0);
    ASSERT_TRUE(WaitFor(second, status, 90s)) << "the second program did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(
        ReadWhole(out / "question.txt")
            .rfind("Ovrin was not closed properly. Recover the unsaved changes of Anonymous from ",
                   0),
        0u)
        << ReadWhole(out / "question.txt");
    EXPECT_EQ(ReadWhole(out / "title.txt"), "Ovrin - Anonymous*");
    const std::string bytes = ReadWhole(out / "ovrin.ovn");
    ovrin::Channels quiet;
    ovrin::LoadedOvrin loaded =
        ovrin::LoadOvrin(std::span<const char>(bytes.data(), bytes.size()), quiet, nullptr);
    ASSERT_EQ(loaded.errNo, ovrin::kErrNone);
    for (const char* word : {"cat", "sat", "mat"}) {
        EXPECT_NE(loaded.ovrin->colVocab().Find(word), nullptr) << word;
    }
    loaded.ovrin->TearDown();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--run-turn") {
        return RunTurn(argc, argv);
    }
    if (argc >= 3 && std::string(argv[1]) == "--run-recover") {
        return RunRecover(argc, argv, argv[2]);
    }
    // The parent: the children inherit this environment.
    const std::string home = ovrin::qt::UseOffscreenHome("ovrin-e2e");
    if (home.empty()) {
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    fs::remove_all(home, ignored);
    return result;
}
