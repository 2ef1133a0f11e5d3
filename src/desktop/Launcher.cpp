#include "desktop/Launcher.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace desktop {

namespace {

/// The program's full path, found before forking: a child of a threaded process may only call
/// async-signal-safe functions, and searching PATH is not one of them.
std::optional<std::string> findProgram(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t colon = folders.find(':');
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(0, colon)) / program;
        if (!folders.substr(0, colon).empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        if (colon == std::string_view::npos)
            return std::nullopt;
        folders.remove_prefix(colon + 1);
    }
}

bool isUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

} // namespace

bool launch(const std::string& program, const std::vector<std::string>& arguments) {
    const std::optional<std::string> file = findProgram(program);
    if (!file)
        return false;
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The grandchild runs the program; the child leaves at once, so nobody has to reap the program. The
    // pipe closes on a successful exec and carries a byte when it failed.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        const pid_t grandchild = fork();
        if (grandchild == 0)
            execv(file->c_str(), argv.data());
        if (grandchild <= 0) {
            const char failed = 1;
            [[maybe_unused]] const ssize_t written = write(report[1], &failed, 1);
        }
        _exit(0);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    char failed = 0;
    ssize_t got;
    while ((got = read(report[0], &failed, 1)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    return got == 0;
}

bool hasScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return false;
    for (unsigned char c : url.substr(0, colon))
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    return true;
}

std::string percentEscape(std::string_view text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        }
    }
    return escaped;
}

std::string mailtoUrl(std::string_view to, std::string_view subject, std::string_view body) {
    // The address keeps its "@"; everything else that could end it or start a header is escaped.
    std::string address;
    for (char c : to)
        address += c == '@' ? std::string("@") : percentEscape(std::string_view(&c, 1));
    return "mailto:" + address + "?subject=" + percentEscape(subject) + "&body=" + percentEscape(body);
}

} // namespace desktop
