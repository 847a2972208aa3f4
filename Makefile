# A thin front over CMake presets.  `make draw` and `make check` are all a
# newcomer needs; everything builds under out/.
.PHONY: all setup check build draw tournament bench bench-rounds fuzz fuzz-files soak dist clean

all: build

setup:
	tools/setup.sh

check:
	tools/check.sh

build:
	tools/build.sh linux win64 win32

draw:
	tools/draw.sh

# Six rounds of the example tournament, and their printable schedule.
tournament:
	tools/draw.sh examples/tournament.csv --rounds 6 --html out/tournament.html

bench:
	tools/bench.sh

bench-rounds:
	tools/bench-rounds.sh

fuzz:
	tools/fuzz.sh

# The fuzz harness of tavrix-draw's readers of files and options.
fuzz-files:
	tools/fuzz.sh files

soak:
	tools/soak.sh

dist:
	tools/dist.sh

clean:
	rm -rf out
