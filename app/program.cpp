#include "app/program.h"

#include "app/form1.h"
#include "app/form2.h"
#include "app/form3.h"
#include "app/form4.h"

namespace rc {

Program::Program(platform::Runtime& runtime) : runtime_(runtime) {}

Program::~Program() = default;

void Program::start() {
    platform::Runtime::Dispatch guard(runtime_);
    form1();
}

namespace {

// Created and stored before its load runs, so that the load (and anything it calls) finds the
// window that is loading rather than making a second one.
template <class F>
F& reference(std::unique_ptr<F>& slot, Program& program) {
    if (!slot) {
        slot = std::make_unique<F>(program);
        slot->load();
    }
    return *slot;
}

template <class F>
void unload(std::unique_ptr<F>& slot, platform::Runtime& runtime) {
    if (slot) runtime.retire(std::move(slot));
}

}  // namespace

Form1& Program::form1() { return reference(form1_, *this); }
Form2& Program::form2() { return reference(form2_, *this); }
Form3& Program::form3() { return reference(form3_, *this); }
Form4& Program::form4() { return reference(form4_, *this); }
void Program::unload_form1() { unload(form1_, runtime_); }
void Program::unload_form2() { unload(form2_, runtime_); }
void Program::unload_form3() { unload(form3_, runtime_); }
void Program::unload_form4() { unload(form4_, runtime_); }

std::string Program::program_file(const std::string& name) const {
    return native().program_folder() + native().path_separator() + name;
}

}  // namespace rc
