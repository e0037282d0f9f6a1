// asset_images: draws the pack's pictures from the manifest, checks the size rules, and writes contact
// sheets and layout composites for looking at them.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "looks.h"
#include "manifest.h"
#include "rules.h"
#include "sheet.h"
#include "trim.h"

namespace {

// Turns a command line into one run over a manifest: main parses the arguments, reads the manifest
// files under --src, then performs the requested actions in a fixed order: list, check, sheet,
// scene, all sheets, pack. writePack renders through the shared Looks table, trims each picture
// and records its rectangle in a list beside the pictures, which a partial run updates rather than
// replaces. The exit code is 0 for success, 1 for a failed rule or an exception, and 2 for a bad
// command line.
const char* kUsage =
    "usage: asset_images --src DIR [--out DIR [--only NAME ...] [--stamp FILE]]\n"
    "                    [--check [--verbose]] [--sheet SCREEN OUT.png] [--scene SCREEN OUT.png]\n"
    "                    [--sheets DIR] [--list]\n"
    "  --src DIR     the images source folder (manifest/*.txt, rules.txt, scenes/*.txt)\n"
    "  --out DIR     write every picture of the manifest into DIR\n"
    "  --only NAME   with --out: only these pictures\n"
    "  --stamp FILE  with --out: touch FILE when every picture is written\n"
    "  --check       check the rules in rules.txt against the manifest (exit 1 when one fails)\n"
    "  --sheet S O   contact sheet of scenes/S.txt into O\n"
    "  --scene S O   composite of scenes/S.txt at its design points into O\n"
    "  --sheets DIR  sheet and composite of every scene into DIR (NAME-sheet.png, NAME-scene.png)\n"
    "  --list        print every picture name, one per line\n";

// Draws the wanted entries in manifest order, or the whole manifest when only is empty. An
// exception while drawing leaves the pictures already written in place, but the trim list and the
// stamp are then not updated.
int writePack(const img::Manifest& m, const std::string& out, const std::vector<std::string>& only,
              const std::string& stamp) {
    auto start = std::chrono::steady_clock::now();
    std::filesystem::create_directories(out);
    // The set drops repeated names, and each one is looked up before drawing starts, so a misspelt
    // name stops the run with no picture written.
    std::set<std::string> wanted(only.begin(), only.end());
    for (const auto& name : wanted)
        if (!m.find(name)) throw std::runtime_error("\"" + name + "\" is not in the manifest");
    int written = 0;
    // Pictures are stored trimmed; with --only the others keep the rectangles already listed.
    const std::string trimFile = (std::filesystem::path(out) / eng::kTrimList).string();
    std::map<std::string, img::Trim> trims;
    // A full run starts from an empty map, so rectangles of pictures no longer in the manifest
    // drop out of the list. A run for one name loads the old list and replaces just that
    // rectangle.
    if (!wanted.empty()) trims = img::readTrimList(trimFile);
    for (const auto& e : m.entries()) {
        if (!wanted.empty() && !wanted.count(e.name)) continue;
        auto pic = img::Looks::all().render(e);
        const img::Trim t = img::visibleRect(*pic);
        img::writeTrimmed(*pic, t, (std::filesystem::path(out) / e.name).string());
        trims[e.name] = t;
        ++written;
    }
    img::writeTrimList(trims, trimFile);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("asset_images: %d pictures drawn into %s in %.2f s\n", written, out.c_str(), secs);
    // The stamp comes last, so its new time means that the pictures and the trim list were written
    // first.
    if (!stamp.empty()) {
        std::filesystem::create_directories(std::filesystem::path(stamp).parent_path());
        std::ofstream(stamp) << written << " pictures\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string src, out, stamp, sheetScreen, sheetOut, sceneScreen, sceneOut, sheetsDir;
    std::vector<std::string> only;
    bool check = false, verbose = false, list = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // Exits with 2 unless n more words follow args[i]. With three words and i at 1, need(1)
        // passes because 1 + 1 is below 3, while need(2) fails. The ++i reads in the branches rely
        // on this.
        auto need = [&](size_t n) {
            if (i + n >= args.size()) {
                std::cerr << "asset_images: " << args[i] << " needs " << n << " value(s)\n" << kUsage;
                std::exit(2);
            }
        };
        const std::string& a = args[i];
        if (a == "--src") {
            need(1);
            src = args[++i];
        } else if (a == "--out") {
            need(1);
            out = args[++i];
        } else if (a == "--stamp") {
            need(1);
            stamp = args[++i];
        } else if (a == "--only") {
            // Names are taken up to the next word that begins with --, so "--only a.png b.png
            // --check" collects two and leaves --check to the outer loop.
            need(1);
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) only.push_back(args[++i]);
        } else if (a == "--check") {
            check = true;
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--sheets") {
            need(1);
            sheetsDir = args[++i];
        } else if (a == "--list") {
            list = true;
        } else if (a == "--sheet") {
            need(2);
            sheetScreen = args[++i];
            sheetOut = args[++i];
        } else if (a == "--scene") {
            need(2);
            sceneScreen = args[++i];
            sceneOut = args[++i];
        } else {
            std::cerr << "asset_images: unknown argument " << a << "\n" << kUsage;
            return 2;
        }
    }
    // --src is required along with at least one action; --verbose, --only and --stamp modify an
    // action and do not count as one.
    if (src.empty() ||
        (out.empty() && !check && sheetOut.empty() && sceneOut.empty() && sheetsDir.empty() && !list)) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        // The actions share this one manifest, so a malformed line stops the run before anything
        // is written.
        img::Manifest m = img::Manifest::read(img::Manifest::filesIn(src));
        int status = 0;
        if (list)
            for (const auto& e : m.entries()) std::cout << e.name << "\n";
        if (check) {
            // Every look must exist, so a typo fails here rather than in the build.
            int bad = 0;
            for (const auto& e : m.entries())
                if (!img::Looks::all().has(e.look)) {
                    std::cerr << e.file << ":" << e.line << ": unknown look '" << e.look << "'\n";
                    ++bad;
                }
            auto report =
                img::checkRules(m, (std::filesystem::path(src) / "rules.txt").string(), std::cerr, verbose);
            // Unknown looks are added to the failed rules: 2 unknown looks and 1 failed rule print
            // as 3 failed.
            std::printf("asset_images: %zu pictures, %d rules checked, %d failed\n", m.entries().size(),
                        report.checked, report.failed + bad);
            // A failure only sets the exit code, so sheets and pictures requested in the same run
            // are still produced.
            if (report.failed + bad > 0) status = 1;
        }
        if (!sheetOut.empty())
            img::writeSheet(m, (std::filesystem::path(src) / "scenes" / (sheetScreen + ".txt")).string(),
                            sheetOut);
        if (!sceneOut.empty())
            img::writeComposite(m, (std::filesystem::path(src) / "scenes" / (sceneScreen + ".txt")).string(),
                                sceneOut);
        if (!sheetsDir.empty()) {
            std::filesystem::create_directories(sheetsDir);
            for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(src) / "scenes")) {
                // Other files in the folder are passed over; bath.txt gives bath-sheet.png and
                // bath-scene.png.
                if (f.path().extension() != ".txt") continue;
                std::string stem = f.path().stem().string();
                img::writeSheet(m, f.path().string(),
                                (std::filesystem::path(sheetsDir) / (stem + "-sheet.png")).string());
                img::writeComposite(m, f.path().string(),
                                    (std::filesystem::path(sheetsDir) / (stem + "-scene.png")).string());
            }
        }
        if (!out.empty()) writePack(m, out, only, stamp);
        return status;
    } catch (const std::exception& e) {
        std::cerr << "asset_images: " << e.what() << "\n";
        return 1;
    }
}
