// new and set: making an empty ovrin file and changing an ovrin's settings through the same
// property writers the properties dialog uses. A value the command line cannot honour is an
// error that leaves the file alone, where the dialog would keep the old value silently.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/session.h"
#include "engine/ovrin.h"
#include "text/casefold.h"
#include "text/codepage.h"

namespace ovrin::cli {
namespace {

std::optional<bool> ParseBoolean(std::string_view text) {
    for (const std::string_view yes : {"true", "yes", "1", "on"}) {
        if (EqualsIgnoreCase(text, yes)) {
            return true;
        }
    }
    for (const std::string_view no : {"false", "no", "0", "off"}) {
        if (EqualsIgnoreCase(text, no)) {
            return false;
        }
    }
    return std::nullopt;
}

// A finite decimal number and nothing else.
std::optional<double> ParseNumber(std::string_view text) {
    const std::string copy(text);
    if (copy.empty() || copy.find_first_not_of("0123456789+-.eE") != std::string::npos) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A size as the dialog takes it: rounded to the nearest whole number, halves to the even
// one; here it must also be one the ovrin accepts (1 or more, within 16 bits).
std::optional<std::int16_t> ParseSize(std::string_view text) {
    const std::optional<double> number = ParseNumber(text);
    if (!number) {
        return std::nullopt;
    }
    const double rounded = std::nearbyint(*number);
    if (rounded < 1 || rounded > 32767) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(rounded);
}

// One KEY=VALUE applied to the ovrin; the error line when it cannot be.
std::string ApplySetting(clsOvrin& ovrin, std::string_view key, std::string_view value) {
    const std::string bad = "bad value '" + std::string(value) + "' for " + std::string(key);
    using BoolWriter = void (clsOvrin::*)(bool);
    const auto setBool = [&](BoolWriter writer) -> std::string {
        const std::optional<bool> flag = ParseBoolean(value);
        if (!flag) {
            return bad + " (true/false, yes/no, on/off or 1/0)";
        }
        (ovrin.*writer)(*flag);
        return {};
    };
    using SizeWriter = void (clsOvrin::*)(std::int16_t);
    const auto setSize = [&](SizeWriter writer) -> std::string {
        const std::optional<std::int16_t> size = ParseSize(value);
        if (!size) {
            return bad + " (a whole number from 1 to 32767)";
        }
        (ovrin.*writer)(*size);
        return {};
    };
    if (key == "name") {
        if (value.empty()) {
            return "the name must not be empty";
        }
        // A line break would end the name's line in every list and log that shows it.
        const auto control = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
        if (std::any_of(value.begin(), value.end(), control)) {
            return "the name must not hold line breaks, tabs or other control characters";
        }
        std::string name = Utf8ToCodePage(value);
        if (name.empty()) {
            return "none of its characters can be kept in an ovrin file (Windows-1252): the "
                   "name would be empty";
        }
        ovrin.strName(std::move(name));
        return {};
    }
    if (key == "contextual")
        return setBool(&clsOvrin::bContextual);
    if (key == "exclude")
        return setBool(&clsOvrin::bExclude);
    if (key == "backward")
        return setBool(&clsOvrin::bBackwardLinking);
    if (key == "limreply")
        return setBool(&clsOvrin::bLimReplyLength);
    if (key == "minconsize")
        return setSize(&clsOvrin::nMinConSize);
    if (key == "maxreply")
        return setSize(&clsOvrin::nPrefMaxReplyLength);
    if (key == "threshold") {
        const std::optional<double> number = ParseNumber(value);
        if (!number || *number < 0 || *number > 1) {
            return bad + " (a fraction from 0 to 1)";
        }
        float proportion = static_cast<float>(*number);
        ovrin.fTermProportionReq(proportion);
        return {};
    }
    return "unknown setting '" + std::string(key) +
           "' (name, contextual, minconsize, exclude, backward, limreply, maxreply, threshold)";
}

std::string ApplyAssignment(clsOvrin& ovrin, std::string_view assignment) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) {
        return std::string("'").append(assignment).append("' is not KEY=VALUE");
    }
    return ApplySetting(ovrin, assignment.substr(0, equals), assignment.substr(equals + 1));
}

}  // namespace

int RunNew(Session& session) {
    const std::string& path = session.options().operands.front();
    // Locked first, so that of two commands making the same file only one does.
    if (!session.Lock(path)) {
        return kExitFailure;
    }
    if (PathExists(path)) {
        PrintError("'" + path + "' already exists; it was left as it is");
        return kExitFailure;
    }
    const std::unique_ptr<clsOvrin> ovrin = session.NewOvrin();
    if (session.options().name) {
        if (const std::string error = ApplySetting(*ovrin, "name", *session.options().name);
            !error.empty()) {
            PrintError(error);
            return kExitFailure;
        }
    }
    return session.Save(*ovrin, path) ? kExitOk : kExitFailure;
}

int RunSet(Session& session) {
    const auto& operands = session.options().operands;
    if (!session.Lock(operands.front())) {
        return kExitFailure;
    }
    const std::unique_ptr<clsOvrin> ovrin = session.LoadExisting(operands.front());
    if (!ovrin) {
        return kExitFailure;
    }
    for (std::size_t i = 1; i < operands.size(); ++i) {
        if (const std::string error = ApplyAssignment(*ovrin, operands[i]); !error.empty()) {
            PrintError(error + "; nothing was changed");
            return kExitFailure;
        }
    }
    return session.Save(*ovrin, operands.front()) ? kExitOk : kExitFailure;
}

}  // namespace ovrin::cli
