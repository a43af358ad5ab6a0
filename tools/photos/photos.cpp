// The photograph tool, run by hand at development time (never by the build): takes the
// wallpaper photographs the games use from Debian's packages, crops each to 4:3 around its
// subject, area-downscales it to the size its game shows and writes it as JPEG into the
// committed folder tools/photos/pictures/<game>/, with the credits (picture, package, author,
// licence) and the licence texts beside them. A picture whose licence cannot be read, or is not
// one whose text we ship, is left out.
//
//   apt-get install plasma-workspace-wallpapers mate-backgrounds
//   build/tools/parlour_photos tools/photos/pictures
#include "assets.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string mate_folder = "/usr/share/backgrounds/mate/";
const std::string plasma_folder = "/usr/share/wallpapers/";
const std::string mate_copyright = "/usr/share/doc/mate-backgrounds/copyright";

constexpr int jpeg_quality = 92;

enum class Package { mate, plasma };

struct Photo {
    std::string game;      // the folder under pictures/
    Package package;
    std::string source;    // mate: the path inside its folder; plasma: the wallpaper's name
    double centre_x;       // where the 4:3 frame is centred, as fractions of the photograph
    double centre_y;
    int width, height;     // the size the game shows it at
};

// The frames are chosen by eye: each keeps its subject whole and off the very edge.
const Photo photos[] = {
    {"lumera", Package::mate, "nature/Garden.jpg", 0.60, 0.5, 480, 360},
    {"lumera", Package::mate, "nature/YellowFlower.jpg", 0.60, 0.5, 480, 360},
    {"lumera", Package::mate, "nature/FreshFlower.jpg", 0.5, 0.5, 480, 360},
    {"lumera", Package::mate, "nature/TwoWings.jpg", 0.5, 0.5, 480, 360},
    {"lumera", Package::mate, "nature/RainDrops.jpg", 0.5, 0.5, 480, 360},
    {"lumera", Package::mate, "nature/LadyBird.jpg", 0.60, 0.5, 480, 360},
    {"fitwell", Package::plasma, "EveningGlow", 0.45, 0.5, 512, 384},
    {"fitwell", Package::plasma, "SafeLanding", 0.40, 0.5, 512, 384},
    {"fitwell", Package::plasma, "ColorfulCups", 0.5, 0.5, 512, 384},
    {"fitwell", Package::plasma, "FallenLeaf", 0.60, 0.5, 512, 384},
    {"fitwell", Package::plasma, "Path", 0.42, 0.5, 512, 384},
    {"fitwell", Package::plasma, "BytheWater", 0.5, 0.5, 512, 384},
    {"fitwell", Package::plasma, "Autumn", 0.5, 0.5, 512, 384},
    {"fitwell", Package::mate, "abstract/Elephants.jpg", 0.5, 0.5, 512, 384},
    {"fitwell", Package::mate, "nature/Dune.jpg", 0.5, 0.5, 512, 384},
};

// The licences whose texts go with the pictures, under the names the packages give them.
struct Licence {
    std::string name;                 // as credited
    std::vector<std::string> texts;   // files written into licences/
};
const std::map<std::string, Licence> known_licences = {
    {"GPL-2+", {"GPL-2.0-or-later", {"GPL-2"}}},
    {"LGPLv3", {"LGPL-3.0", {"LGPL-3", "GPL-3"}}},   // the LGPL is the GPL's additional terms
    {"CC-BY-SA-4.0", {"CC-BY-SA-4.0", {"CC-BY-SA-4.0"}}},
};

struct Credit {
    std::string author, licence;   // licence: a key of known_licences
};

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// ---- Debian copyright files -------------------------------------------------------------------

// The paragraphs of a machine-readable copyright file: each field with its continuation lines.
using Paragraph = std::map<std::string, std::vector<std::string>>;
std::vector<Paragraph> copyright_paragraphs(const std::string& text) {
    std::vector<Paragraph> paragraphs(1);
    std::string field;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (trim(line).empty()) {
            if (!paragraphs.back().empty()) paragraphs.emplace_back();
            field.clear();
        } else if (line[0] == ' ' || line[0] == '\t') {
            if (!field.empty()) paragraphs.back()[field].push_back(line);
        } else if (const auto colon = line.find(':'); colon != std::string::npos) {
            field = line.substr(0, colon);
            paragraphs.back()[field].push_back(trim(line.substr(colon + 1)));
        }
    }
    return paragraphs;
}

std::vector<std::string> words(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        for (std::string w; in >> w;) out.push_back(w);
    }
    return out;
}

// Copyright holders without their e-mail addresses; the year stays.
std::string holders(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        std::string holder = trim(line);
        if (const auto mail = holder.find('<'); mail != std::string::npos) holder = trim(holder.substr(0, mail));
        if (holder.empty()) continue;
        out += (out.empty() ? "" : "; ") + holder;
    }
    return out;
}

std::optional<Credit> mate_credit(const std::vector<Paragraph>& copyright, const std::string& file) {
    for (const Paragraph& p : copyright) {
        const auto files = p.find("Files");
        if (files == p.end()) continue;
        const auto names = words(files->second);
        if (std::find(names.begin(), names.end(), file) == names.end()) continue;
        const auto holder = p.find("Copyright");
        const auto licence = p.find("License");
        if (holder == p.end() || licence == p.end()) return std::nullopt;
        return Credit{holders(holder->second), trim(licence->second.front())};
    }
    return std::nullopt;
}

// A licence's full text as the copyright file gives it in a stand-alone License paragraph.
std::optional<std::string> licence_text_from(const std::vector<Paragraph>& copyright,
                                             const std::string& name) {
    for (const Paragraph& p : copyright) {
        if (p.count("Files") != 0) continue;
        const auto licence = p.find("License");
        if (licence == p.end() || trim(licence->second.front()) != name) continue;
        std::string text;
        for (size_t i = 1; i < licence->second.size(); ++i) {
            std::string line = licence->second[i].substr(1);
            if (trim(line) == ".") line.clear();
            text += line + "\n";
        }
        return text;
    }
    return std::nullopt;
}

// ---- Plasma wallpaper metadata ----------------------------------------------------------------

// The first string value of "key" in the JSON metadata (the untranslated one comes first).
std::string json_value(const std::string& text, const std::string& key) {
    const auto at = text.find("\"" + key + "\"");
    if (at == std::string::npos) return "";
    const auto open = text.find('"', text.find(':', at) + 1);
    const auto close = text.find('"', open + 1);
    if (open == std::string::npos || close == std::string::npos) return "";
    return text.substr(open + 1, close - open - 1);
}

std::string desktop_value(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0) return trim(line.substr(key.size() + 1));
    return "";
}

std::optional<Credit> plasma_credit(const std::string& wallpaper) {
    const std::string folder = plasma_folder + wallpaper + "/";
    Credit credit;
    if (fs::exists(folder + "metadata.json")) {
        const std::string json = read_text(folder + "metadata.json");
        const auto authors = json.find("\"Authors\"");
        credit.author = authors == std::string::npos ? "" : json_value(json.substr(authors), "Name");
        credit.licence = json_value(json, "License");
    } else if (fs::exists(folder + "metadata.desktop")) {
        const std::string desktop = read_text(folder + "metadata.desktop");
        credit.author = desktop_value(desktop, "X-KDE-PluginInfo-Author");
        credit.licence = desktop_value(desktop, "X-KDE-PluginInfo-License");
    }
    if (credit.author.empty() || credit.licence.empty()) return std::nullopt;
    return credit;
}

// The largest landscape picture of a wallpaper (its files are named WIDTHxHEIGHT.jpg).
std::string plasma_picture(const std::string& wallpaper) {
    std::string best;
    long long best_area = 0;
    for (const auto& entry : fs::directory_iterator(plasma_folder + wallpaper + "/contents/images")) {
        int w = 0, h = 0;
        if (std::sscanf(entry.path().filename().c_str(), "%dx%d.jpg", &w, &h) != 2 || w < h) continue;
        if (static_cast<long long>(w) * h > best_area) {
            best_area = static_cast<long long>(w) * h;
            best = entry.path().string();
        }
    }
    if (best.empty()) throw std::runtime_error("no landscape picture of " + wallpaper);
    return best;
}

std::string file_name(const Photo& photo) {
    const std::string base = fs::path(photo.source).stem().string();
    std::string name;
    for (char c : base) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + ".jpg";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s tools/photos/pictures\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    try {
        const auto copyright = copyright_paragraphs(read_text(mate_copyright));
        std::string credits =
            "Photographs in the games Lumera and Fitwell\n"
            "===========================================\n\n"
            "Taken from Debian's packages mate-backgrounds and plasma-workspace-wallpapers,\n"
            "cropped to 4:3 and scaled down. Each is shared under the licence named below; the\n"
            "licence texts are in the files beside this one. The copyright file of\n"
            "plasma-workspace-wallpapers names GPL-2+ for the whole package; the licence given\n"
            "here is the one each wallpaper's own metadata names.\n\n";
        std::map<std::string, bool> texts_needed;
        for (const Photo& photo : photos) {
            std::optional<Credit> credit;
            std::string source, package;
            if (photo.package == Package::mate) {
                package = "mate-backgrounds";
                source = mate_folder + photo.source;
                credit = mate_credit(copyright, photo.source);
            } else {
                package = "plasma-workspace-wallpapers";
                source = plasma_picture(photo.source);
                credit = plasma_credit(photo.source);
            }
            const auto licence = credit ? known_licences.find(credit->licence) : known_licences.end();
            if (licence == known_licences.end()) {
                std::fprintf(stderr, "left out %s: its licence is unclear\n", source.c_str());
                continue;
            }
            const assets::Picture framed =
                assets::crop_to_aspect(assets::read_jpeg(source), 4, 3, photo.centre_x, photo.centre_y);
            const std::string name = photo.game + "/" + file_name(photo);
            assets::write_jpeg(assets::downscale_area(framed, photo.width, photo.height),
                               out + "/" + name, jpeg_quality);
            credits += name + "\n  package: " + package + ", " +
                       (photo.package == Package::plasma ? "wallpaper " + photo.source + ", " : "") +
                       fs::path(source).filename().string() + "\n  author:  " + credit->author +
                       "\n  licence: " + licence->second.name + "\n\n";
            for (const std::string& text : licence->second.texts) texts_needed[text] = true;
            std::printf("%s\n", name.c_str());
        }
        std::ofstream(out + "/credits.txt", std::ios::binary) << credits;
        for (const auto& [text, needed] : texts_needed) {
            std::string body;
            if (fs::exists("/usr/share/common-licenses/" + text))
                body = read_text("/usr/share/common-licenses/" + text);
            else if (auto from_copyright = licence_text_from(copyright, text))
                body = *from_copyright;
            else
                throw std::runtime_error("no text of the licence " + text);
            std::ofstream(out + "/" + text + ".txt", std::ios::binary) << body;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "photos: %s\n", e.what());
        return 1;
    }
    return 0;
}
