# make test: build everything and run every test (host unit tests and DOSBox end-to-end tests).
# make run:  start DOSBox with the demo drive as C: and DUVSHELL running.
# make pictures: draw the README's pictures and screen figures again from the current DUVSHELL.
# make web:  build the web page that runs the demo drive in a browser (build/web).
# make web-serve: serve build/web on 127.0.0.1 and print its address.

BUILD ?= build
JOBS ?= $(shell nproc)
# The build's own lines only: no "Entering directory" from the makes cmake runs.
MAKEFLAGS += --no-print-directory

.PHONY: all deps build test run web web-serve clean

all: build

deps:
	@tools/ensure-deps.sh $(BUILD)

build: deps
	@cmake -S . -B $(BUILD) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

test: build
	@cd $(BUILD) && ctest -j$(JOBS) --output-on-failure

run: build
	@tools/run-demo.sh $(BUILD)

# The README's pictures (docs/screens/*.png) and text figures, from the tour of the current DUVSHELL.
pictures: build
	@python3 tools/tour.py --pictures docs/screens --readme README.md $(BUILD)

web: build
	@echo "The web page: $(BUILD)/web/index.html (make web-serve serves it)"

web-serve: web
	@python3 tools/web_serve.py $(BUILD)/web

clean:
	rm -rf $(BUILD)
