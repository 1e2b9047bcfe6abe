// basGlobal: the program's four global objects, made once at start-up and kept until the
// program ends. The application owns the one instance and passes it by reference.
#pragma once

#include <memory>

#include "diagnostics/log.h"
#include "engine/exclusions.h"
#include "engine/options.h"
#include "engine/ovrin.h"

namespace ovrin {

struct basGlobal {
    // Made in this order at start-up: the exclusion list, the options, the program log.
    clsExclusions gobjExclusions;
    clsOptions gobjOptions;
    clsLog gobjLog;
    // The current ovrin; New and Open replace it. Refers to gobjExclusions, so it goes first
    // when the program ends.
    std::unique_ptr<clsOvrin> gobjOvrin;

    basGlobal() = default;
    basGlobal(const basGlobal&) = delete;
    basGlobal& operator=(const basGlobal&) = delete;
    ~basGlobal() { ReleaseOvrin(gobjOvrin); }

    // Lets an ovrin go after breaking its vocabulary's back references.
    static void ReleaseOvrin(std::unique_ptr<clsOvrin>& ovrin) {
        if (ovrin) {
            ovrin->TearDown();
            ovrin.reset();
        }
    }
};

}  // namespace ovrin
