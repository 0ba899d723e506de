// A window that the program creates at start-up and keeps for its whole run,
// but whose contents (controls, pages, pictures) are made only when it is
// first shown, or earlier when code asks for them. Most windows are never
// opened in a session; this way they cost neither start-up time nor memory.
//
// A subclass makes its contents in BuildContents(), which runs exactly once,
// just before the window first becomes visible (so layouts and sizes are
// worked out with the contents in place), or at the first EnsureBuilt().
// Whatever a subclass keeps for the controls before that (values, texts,
// levels) it keeps as plain data and puts into them there.
#pragma once

template <class Base>
class BuiltOnFirstShow : public Base {
 public:
  using Base::Base;

  // Whether the contents have been made.
  bool IsBuilt() const { return built_; }

  // Makes the contents now unless they exist. Callable on a const window:
  // making them once does not change what the window is, only when its
  // controls come into being.
  void EnsureBuilt() const {
    if (built_) return;
    auto* self = const_cast<BuiltOnFirstShow*>(this);
    // Set first: a control made in BuildContents may already ask for the
    // window's controls.
    self->built_ = true;
    self->BuildContents();
  }

  void setVisible(bool visible) override {
    if (visible) EnsureBuilt();
    Base::setVisible(visible);
  }

 protected:
  virtual void BuildContents() = 0;

  // A control of the contents, made first when they do not exist yet: for
  // the accessors through which code and tests reach the controls. Takes the
  // member itself, so it is read after the build.
  template <class Control>
  Control* Built(Control* const& member) const {
    EnsureBuilt();
    return member;
  }

 private:
  bool built_ = false;
};
