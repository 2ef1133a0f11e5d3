/*
 * Runs the sox program as a child process and passes audio to and from it through pipes, as
 * single-channel 32-bit floats. The public functions put together an argument list and go through
 * `run`, which starts sox with runSox, then judges its exit status and messages. A clipping
 * warning counts as a failure even when sox exits normally. No changing state is shared between
 * calls, and the signal mask is kept per thread, so several threads can run sox at the same time.
 */
#include "baker/Sox.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <string_view>
#include <tuple>

namespace baker {
namespace {

const std::vector<std::string> kRawFormat{"-t", "f32", "-r", std::to_string(kSampleRate), "-c", "1"};

// Owns both ends of a pipe and closes whichever are still open, also when an exception is thrown.
class Pipe {
public:
    Pipe() {
        // Close-on-exec matters because other threads start sox too: a child of theirs that
        // inherited our writing end would keep this sox from seeing the end of its input.
        if (pipe2(ends_.data(), O_CLOEXEC) != 0)
            throw SoxError(fmt::format("cannot make a pipe: {}", std::strerror(errno)));
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        closeReader();
        closeWriter();
    }

    int reader() const { return ends_[0]; }
    int writer() const { return ends_[1]; }
    void closeReader() { closeEnd(0); }
    void closeWriter() { closeEnd(1); }

private:
    void closeEnd(int end) {
        if (ends_[end] >= 0)
            close(ends_[end]);
        // Marks the end as closed, so that closing it again does nothing; poll also skips negative
        // descriptors.
        ends_[end] = -1;
    }

    std::array<int, 2> ends_{-1, -1};
};

/// A full pipe to a sox that has died would otherwise kill the baker: the signal is kept from this thread and
/// the write fails instead.
class SigpipeBlocked {
public:
    SigpipeBlocked() {
        sigemptyset(&pipeSignal_);
        sigaddset(&pipeSignal_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal_, &before_);
    }
    SigpipeBlocked(const SigpipeBlocked&) = delete;
    SigpipeBlocked& operator=(const SigpipeBlocked&) = delete;
    ~SigpipeBlocked() {
        const timespec now{};
        // A SIGPIPE raised while blocked stays pending. It is taken here without waiting, since
        // restoring the mask first would deliver it.
        while (sigtimedwait(&pipeSignal_, nullptr, &now) > 0) {
        }
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }

    const sigset_t& before() const { return before_; }

private:
    sigset_t pipeSignal_{};
    sigset_t before_{};
};

// What a run of sox left behind. `status` is as waitpid gives it and must be read with macros such
// as WIFEXITED.
struct Finished {
    std::string output;
    std::string messages;
    int status = 0;
};

/// Feeds `input` to sox and collects what it writes, all at once, so that no pipe fills while another waits.
Finished runSox(const std::vector<std::string>& arguments, std::string_view input) {
    // Built before the fork, because allocating in the child could hang on a lock that another
    // thread held at that moment. The pointers lead into `program` and `arguments`, which outlive
    // the call to exec.
    std::vector<char*> argv;
    const std::string program = "sox";
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const SigpipeBlocked blocked;
    Pipe in;
    Pipe out;
    Pipe err;
    const pid_t child = fork();
    if (child < 0)
        throw SoxError(fmt::format("cannot start sox: {}", std::strerror(errno)));
    if (child == 0) {
        // A signal mask survives exec, so without this sox would run with SIGPIPE blocked.
        pthread_sigmask(SIG_SETMASK, &blocked.before(), nullptr);
        // The copies made by dup2 do not carry the close-on-exec flag: sox keeps its three
        // standard streams while the pipes' own descriptors close.
        if (dup2(in.reader(), STDIN_FILENO) < 0 || dup2(out.writer(), STDOUT_FILENO) < 0 ||
            dup2(err.writer(), STDERR_FILENO) < 0)
            _exit(126);
        execvp(argv[0], argv.data());
        // Tells `run` that sox could not be started. _exit leaves out the destructors and the
        // flushing of buffers that belong to the parent.
        _exit(127);
    }
    // The parent must let go of the child's ends. While it still held a writing end, reading would
    // not come to an end and the loop below would wait forever.
    in.closeReader();
    out.closeWriter();
    err.closeWriter();

    // Our end of sox's input never blocks, so that we read what it writes while it still has input to take.
    fcntl(in.writer(), F_SETFL, fcntl(in.writer(), F_GETFL) | O_NONBLOCK);
    Finished finished;
    std::size_t written = 0;
    if (input.empty())
        in.closeWriter();
    std::array<pollfd, 3> watched{};
    for (;;) {
        // Filled anew each round, since closed ends turn to -1; poll ignores those and the loop
        // ends when all three are closed.
        watched = {pollfd{in.writer(), POLLOUT, 0}, pollfd{out.reader(), POLLIN, 0},
                   pollfd{err.reader(), POLLIN, 0}};
        if (watched[0].fd < 0 && watched[1].fd < 0 && watched[2].fd < 0)
            break;
        if (poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // Also true when sox has closed its input. The write then fails with EPIPE and our end is
        // closed, which is no error in itself: an effect may need only the start of the audio.
        if (watched[0].revents != 0) {
            const auto count = write(in.writer(), input.data() + written, input.size() - written);
            if (count > 0)
                written += static_cast<std::size_t>(count);
            // A full pipe (EAGAIN) or a signal (EINTR) just means another round; `written`
            // remembers how far the input got.
            if ((count < 0 && errno != EAGAIN && errno != EINTR) || written == input.size())
                in.closeWriter();
        }
        for (auto [index, pipe, text] :
             {std::tuple{1, &out, &finished.output}, {2, &err, &finished.messages}}) {
            // A hang-up counts as well as data: the read then returns 0 and closes the pipe.
            if (watched[index].revents == 0)
                continue;
            std::array<char, 65536> buffer{};
            const auto count = read(pipe->reader(), buffer.data(), buffer.size());
            if (count > 0)
                text->append(buffer.data(), static_cast<std::size_t>(count));
            else if (count == 0 || errno != EINTR)
                pipe->closeReader();
        }
    }
    // Collects the child so that it does not stay a zombie, trying again when a signal interrupts
    // the wait.
    while (waitpid(child, &finished.status, 0) < 0 && errno == EINTR) {
    }
    return finished;
}

/// The line of sox's messages that matters most: its failure, else a clipping, else nothing.
std::string complaint(const std::string& messages, bool failed) {
    std::istringstream lines(messages);
    std::string clipping;
    for (std::string line; std::getline(lines, line);) {
        // Both prefixes are nine characters long, which is what substr cuts off. A failure is
        // returned at once, while a clipping is only kept in case no failure follows.
        if (line.starts_with("sox FAIL "))
            return line.substr(9);
        if (clipping.empty() && line.find("clipped") != std::string::npos)
            clipping = line.starts_with("sox WARN ") ? line.substr(9) : line;
    }
    // A failed run without a FAIL line still has to yield a message, because `run` takes an empty
    // one for success.
    if (failed)
        return messages.empty() ? "sox failed" : messages.substr(0, messages.find('\n'));
    return clipping;
}

// A view and not a copy: the samples must outlive it.
std::string_view bytesOf(std::span<const float> samples) {
    return {reinterpret_cast<const char*>(samples.data()), samples.size_bytes()};
}

/// The samples as a WAV of floating-point samples: unlike bare samples, it tells sox how long the audio is,
/// which an effect such as a fade to the end needs to know.
std::string wavOf(std::span<const float> samples) {
    std::string wav;
    // Writes the low byte first, as WAV wants: 300 in two bytes becomes 2c 01.
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    const auto size = static_cast<std::uint32_t>(samples.size_bytes());
    constexpr std::uint16_t kFloatFormat = 3;
    wav += "RIFF";
    // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the data chunk's head, then the samples. For 1000 samples that is 36 + 4000.
    put(36 + size, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(kFloatFormat, 2);
    // One channel. The fields after it are the sample rate, the bytes per second, the bytes per
    // sample frame (4) and the bits per sample (32).
    put(1, 2);
    put(kSampleRate, 4);
    put(kSampleRate * sizeof(float), 4);
    put(sizeof(float), 2);
    put(8 * sizeof(float), 2);
    wav += "data";
    put(size, 4);
    wav += bytesOf(samples);
    return wav;
}

std::string run(const std::vector<std::string>& arguments, std::string_view input) {
    auto finished = runSox(arguments, input);
    // 127 is what the child exits with when execvp returns.
    if (WIFEXITED(finished.status) && WEXITSTATUS(finished.status) == 127)
        throw SoxError("sox is not installed");
    // Sox works in fixed point, so a clipped sample is lost even on the way to floating point.
    const bool failed = !WIFEXITED(finished.status) || WEXITSTATUS(finished.status) != 0;
    if (auto problem = complaint(finished.messages, failed); !problem.empty())
        throw SoxError(problem);
    return std::move(finished.output);
}

// Bytes beyond the last whole sample are dropped. Copying avoids reading the string's bytes
// through a float pointer.
Samples toSamples(const std::string& bytes) {
    Samples samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

/// Sox sweeps a square, triangle or sawtooth down with '/' into a wave stuck on one side of zero: a thump
/// that levelling turns into a quiet hum, not the glide asked for. '-' sweeps through the same notes.
void refuseFallingSweeps(const std::vector<std::string>& arguments) {
    constexpr std::array kEdgedShapes{"square", "triangle", "sawtooth", "trapezium"};
    // A shape that is the last word has no sweep after it. Adding to i, not subtracting from the
    // size, also keeps an empty list from wrapping around.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (std::ranges::find(kEdgedShapes, arguments[i]) == kEdgedShapes.end())
            continue;
        const auto& sweep = arguments[i + 1];
        const auto slash = sweep.find('/');
        if (slash == std::string::npos)
            continue;
        const auto from = hertz(sweep.substr(0, slash));
        const auto to = hertz(sweep.substr(slash + 1));
        // "square A5/A4" falls from 880 to 440 Hz and is refused, while A4/A5 passes. When either
        // end is not a pitch that `hertz` can read, the judgement is left to sox.
        if (from && to && *from > *to)
            throw SoxError(fmt::format("sox cannot sweep a {} down with '/' ({}): it comes out as a thump; "
                                       "write {}-{}",
                                       arguments[i], sweep, sweep.substr(0, slash), sweep.substr(slash + 1)));
    }
}

} // namespace

// Reads a plain frequency or a note such as A4, C#5 or Eb4, and gives nothing for any other word.
std::optional<double> hertz(const std::string& word) {
    if (word.empty())
        return std::nullopt;
    if (std::isdigit(static_cast<unsigned char>(word.front()))) {
        char* end = nullptr;
        const double value = std::strtod(word.c_str(), &end);
        // The whole word must be the number, so 440Hz is refused.
        return *end == '\0' ? std::optional(value) : std::nullopt;
    }
    constexpr std::string_view kLetters = "CDEFGAB";
    // Semitones from the A of the same octave. Octaves begin at C, so C to G lie below that A and
    // B above it.
    constexpr std::array kSemitones{-9, -7, -5, -4, -2, 0, 2};
    const auto letter = kLetters.find(word.front());
    if (letter == std::string_view::npos)
        return std::nullopt;
    std::size_t at = 1;
    int semitone = kSemitones[letter];
    if (at < word.size() && (word[at] == '#' || word[at] == 'b'))
        semitone += word[at++] == '#' ? 1 : -1;
    char* end = nullptr;
    const long octave = std::strtol(word.c_str() + at, &end, 10);
    // A note needs its octave: strtol would read 0 from the bare word A, so that case is caught by
    // position.
    if (at == word.size() || *end != '\0')
        return std::nullopt;
    // C5 is -9 + 12 = 3 semitones above A4, about 523.25 Hz; Eb4 is -5 - 1 = -6, about 311.13 Hz.
    return 440.0 * std::pow(2.0, (semitone + 12.0 * (static_cast<double>(octave) - 4)) / 12.0);
}

Samples synthesize(const std::vector<std::string>& arguments) {
    refuseFallingSweeps(arguments);
    // Sox reads its command line in order: no input file, then the output's format, standard
    // output as "-", and last the caller's synth and effects.
    return toSamples(run(joined({{"-n"}, kRawFormat, {"-"}, arguments}), {}));
}

Samples applyEffects(std::span<const float> samples, const std::vector<std::string>& effects) {
    return toSamples(run(joined({{"-t", "wav", "-"}, kRawFormat, {"-"}, effects}), wavOf(samples)));
}

void encode(std::span<const float> samples, const std::string& file, int mp3Kbps) {
    // The ending alone picks the format; anything but .mp3 is written as a 16-bit WAV.
    const bool mp3 = file.ends_with(".mp3");
    const std::vector<std::string> format =
        mp3 ? std::vector<std::string>{"-t", "mp3", "-C", std::to_string(mp3Kbps)}
            : std::vector<std::string>{"-t", "wav", "-e", "signed-integer", "-b", "16"};
    // Sox writes the file itself, so the returned output is empty and dropped. An error for
    // clipping comes after sox has ended, when the file may already be there.
    run(joined({kRawFormat, {"-"}, format, {file}}), bytesOf(samples));
}

} // namespace baker
