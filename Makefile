# Noctavia's build: CMake for the C++ tools and host, Vite for the UI. The two README commands
# are `make run` and `make test`; both set the machine up first.
SHELL := /bin/bash
BUILD ?= build
DIST := dist
JOBS ?= $(shell nproc)
IMAGERY := $(BUILD)/tools/imagery/noctavia-imagery
PACKER := $(BUILD)/tools/pack/noctavia-pack

.PHONY: run test build setup configure tools ui pictures pack host dev bench package package-test fuzz contact-sheet import-pictures pictures-sheet lookalikes clean FORCE

run: build
	$(BUILD)/src/noctavia

test: build
	scripts/test.sh

build: setup
	@$(MAKE) --no-print-directory host

setup:
	@scripts/setup.sh

configure: $(BUILD)/CMakeCache.txt
$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

# The build tools are real prerequisites: cmake brings each up to date first (relinking only
# what changed), so a renderer changed since the last build re-renders in this one.
tools: $(IMAGERY) $(PACKER)
$(IMAGERY) $(PACKER): configure FORCE
	cmake --build $(BUILD) -j$(JOBS) --target $(notdir $@)
FORCE:

# dist/ is emptied and filled afresh by every build: the UI bundle, then the pictures and the
# boot video. The pack is made from it, so it holds exactly what this build made: no bundle of an
# earlier build, no picture of a removed id.
ui:
	rm -rf $(DIST)
	npx vite build --logLevel warn

# The catalogue as the console assembles it, with the facts its parser reads: what the renderer
# draws from, so the two never read the content by different rules.
CATALOGUE := $(BUILD)/catalogue.json
$(CATALOGUE): $(shell find content ui/catalogue -type f 2>/dev/null) tools/catalogue/emit.mjs
	@mkdir -p $(dir $@)
	node tools/catalogue/emit.mjs $@

# Rendered into an empty folder whenever the content, the catalogue or the renderer changes.
$(BUILD)/imagery.stamp: $(shell find content -type f 2>/dev/null) $(CATALOGUE) $(IMAGERY)
	rm -rf $(BUILD)/imagery
	$(IMAGERY) pictures $(CATALOGUE) content $(BUILD)/imagery
	@touch $@

$(BUILD)/boot/loading.mp4: tools/imagery/make-boot-video.sh $(IMAGERY)
	@mkdir -p $(dir $@)
	tools/imagery/make-boot-video.sh $@ $(IMAGERY)

# Hard links where the file system allows them: the pictures are not copied on every build.
pictures: ui $(BUILD)/imagery.stamp $(BUILD)/boot/loading.mp4
	@mkdir -p $(DIST)/images $(DIST)/thumbs $(DIST)/videos
	@cp -l $(BUILD)/imagery/*.jpg $(DIST)/images/ 2>/dev/null || cp $(BUILD)/imagery/*.jpg $(DIST)/images/
	@cp -l $(BUILD)/imagery/thumbs/*.jpg $(DIST)/thumbs/ 2>/dev/null || cp $(BUILD)/imagery/thumbs/*.jpg $(DIST)/thumbs/
	@cp $(BUILD)/boot/loading.mp4 $(DIST)/videos/

pack: $(PACKER) pictures
	$(PACKER) $(DIST) $(BUILD)/pack.bin

host: pack
	cmake --build $(BUILD) -j$(JOBS)

# The host loading the UI from Vite's dev server on port 1420 instead of the pack.
dev: setup
	@$(MAKE) --no-print-directory pack
	cmake --build $(BUILD) -j$(JOBS) --target noctavia-dev
	npx vite --port 1420 --strictPort & VITE=$$!; trap "kill $$VITE" EXIT; \
	  until (exec 3<>/dev/tcp/127.0.0.1/1420) 2>/dev/null; do sleep 0.2; done; $(BUILD)/src/noctavia-dev

# The Debian package $(BUILD)/noctavia_<version>_<arch>.deb (cmake/Packaging.cmake), and its checks.
package: build
	cpack --config $(BUILD)/CPackConfig.cmake

package-test:
	BUILD=$(BUILD) scripts/package-test.sh

# Start-up, serving, redraw and memory figures (tools/bench); also in $(BUILD)/bench/results.txt.
bench: build
	BUILD=$(BUILD) scripts/bench.sh

# libFuzzer over the request-path decoder and the pack reader (FUZZ_SECONDS each, default 60).
fuzz: tools
	BUILD=$(BUILD) scripts/fuzz.sh

contact-sheet: build
	$(IMAGERY) contact-sheet $(BUILD)/imagery $(BUILD)/contact-sheet.png

# Maintainers only: fetches the Debian packages named in content/provenance.json, writes the real
# pictures into content/, then the README's Pictures section and its contact sheet. The build
# itself never needs those packages.
import-pictures: setup
	scripts/import-pictures.py
	node scripts/picture-docs.mjs readme
	@$(MAKE) --no-print-directory pictures-sheet

# The README's contact sheet of the real pictures.
pictures-sheet: build
	$(IMAGERY) contact-sheet $(BUILD)/imagery docs/pictures.jpg --provenance content/provenance.json --cols 8 --cell 150

# Record pictures a person would take for one another (the imagery test allows groups of three).
lookalikes: build
	$(IMAGERY) lookalikes $(BUILD)/imagery $(CATALOGUE)

clean:
	rm -rf $(BUILD) $(DIST)
