// Standard output and error of tavrix-draw as streams that hand whole UTF-8
// characters to Os_write (Os_text.h), which gives a Windows console wide
// characters and everything else the bytes.
#pragma once

#include <streambuf>
#include <string>

class Os_streambuf : public std::streambuf {
public:
    explicit Os_streambuf(int stream) : stream_(stream) {}
    ~Os_streambuf() override { Pass_on(true); }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    void Pass_on(bool all);
    int stream_;
    std::string pending_;
};
