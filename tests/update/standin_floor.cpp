// Stand-in for ArvFloor in the update tests: notes its start and a SIGTERM in standin.log beside its
// executable, and otherwise waits (at most two minutes, so that nothing is left behind).
#include <csignal>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
volatile std::sig_atomic_t g_term = 0;
void onTerm(int)
{
    g_term = 1;
}

void note(const std::string& log, const std::string& what)
{
    std::ofstream(log, std::ios::app) << what << '\n';
}
} // namespace

int main(int argc, char* argv[])
{
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return 1;
    buf[n] = '\0';
    std::string dir(buf);
    dir = dir.substr(0, dir.rfind('/'));
    const std::string log = dir + "/standin.log";

    const bool ignoreTerm = argc > 1 && std::string(argv[1]) == "--ignore-term";
    std::signal(SIGTERM, ignoreTerm ? SIG_IGN : onTerm);
    note(log, "start");
    for (int i = 0; i < 1200 && !g_term; ++i)
        ::usleep(100000);
    if (g_term)
        note(log, "term");
    return 0;
}
