/*
 * Binds the command-line options to a DesktopSettings and turns the outcome of the parse into an
 * optional exit code. parseSettings builds the app, addSettings ties options to fields by
 * reference, and parseCommandLine runs the parse and turns CLI11's exceptions into printed text
 * and a code. Validators refuse bad values during the parse, and an option left out keeps its
 * field's default.
 */
#include "desktop/Settings.h"

#include "desktop/Locale.h"
#include "desktop/UrlPolicy.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <map>

namespace desktop {

namespace {

constexpr int kUsageError = 2;

std::map<std::string, engine::ScreenShape> screenNames() {
    std::map<std::string, engine::ScreenShape> names;
    for (auto shape :
         {engine::ScreenShape::Phone, engine::ScreenShape::TallPhone, engine::ScreenShape::Tablet})
        names.emplace(std::string(engine::screenShapeName(shape)), shape);
    return names;
}

CLI::Validator languageTag() {
    return CLI::Validator(
        [](const std::string& tag) {
            // CLI11 reads an empty string as accepted and any other as the error text, which
            // parseCommandLine then prints.
            return isLanguageTag(tag) ? std::string() : "not a language tag such as en, es or pt-BR: " + tag;
        },
        "TAG");
}

CLI::Validator serverAddress() {
    return CLI::Validator([](const std::string& url) { return refusalReason(url).value_or(std::string()); },
                          "URL");
}

} // namespace

void addSettings(CLI::App& app, DesktopSettings& settings) {
    app.add_option("--data-dir", settings.dataDir, "the folder that holds the player's progress")
        ->type_name("DIR");
    // The accepted names come from screenNames, but the choices shown in the help are written out
    // by hand, so a new shape has to be added in both places.
    app.add_option("--screen", settings.screen, "the device's screen, in pixels")
        ->transform(CLI::CheckedTransformer(screenNames()).description(""))
        ->type_name("640x960|640x1136|768x1024");
    app.add_option("--language", settings.language, "the device's language, instead of the locale's")
        ->check(languageTag().description(""))
        ->type_name("TAG");
    app.add_option("--store", settings.store, "the store the game was bought from")
        ->transform(
            CLI::CheckedTransformer(std::map<std::string, engine::Store>{{"apple", engine::Store::Apple},
                                                                         {"google", engine::Store::Google},
                                                                         {"none", engine::Store::None}})
                .description(""))
        ->type_name("apple|google|none");
    app.add_flag("--simulator", settings.simulator, "run as in a device simulator");
    app.add_flag("--offline", settings.offline, "run without a network connection");
    app.add_option("--server", settings.server, "the game server's address")
        ->check(serverAddress().description(""))
        ->type_name("URL");
    app.add_option("--account", settings.account, "the social-network account to play as")
        ->type_name("NAME")
        ->check([](const std::string& name) { return name.empty() ? "an account needs a name" : ""; });
    // The name is read here and now, so the app has to be named before its settings are added.
    app.set_version_flag("--version", app.get_name() + " " + ZIBU_VERSION);
}

std::optional<int> parseCommandLine(CLI::App& app, int argc, const char* const argv[], std::ostream& out,
                                    std::ostream& err) {
    // Requests for help and the version are ParseErrors too in CLI11, so their handlers stand
    // before the general one; after it, asking for help would end with code 2.
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << '\n';
        return 0;
    } catch (const CLI::ParseError& error) {
        std::string message = error.what();
        // A CLI11 message can span several lines, while the caller is promised a single one.
        std::replace(message.begin(), message.end(), '\n', ' ');
        err << app.get_name() << ": " << message << " (see --help)\n";
        return kUsageError;
    }
}

ParsedSettings parseSettings(int argc, const char* const argv[]) {
    CLI::App app("Zibuville: raise a little pet.", "zibu");
    ParsedSettings parsed;
    addSettings(app, parsed.settings);
    // The app writes into parsed.settings through references, so parsed has to stay in place until
    // the parse is over.
    parsed.exitCode = parseCommandLine(app, argc, argv, std::cout, std::cerr);
    return parsed;
}

} // namespace desktop
