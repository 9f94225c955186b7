// An Objective-C object that is no NSView: a native "view" no frame opens in.
#pragma once

namespace tuner_host
{

class NotAView
{
public:
    NotAView();
    ~NotAView();
    NotAView(const NotAView&) = delete;
    NotAView& operator=(const NotAView&) = delete;

    void* object() const { return object_; }

private:
    void* object_;
};

} // namespace tuner_host
