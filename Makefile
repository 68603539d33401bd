# make test: build everything and run every test (host unit tests and DOSBox end-to-end tests).
# make run:  start DOSBox with the demo drive as C: and DUVSHELL running.

BUILD ?= build
JOBS ?= $(shell nproc)
# The build's own lines only: no "Entering directory" from the makes cmake runs.
MAKEFLAGS += --no-print-directory

.PHONY: all deps build test run clean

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

clean:
	rm -rf $(BUILD)
