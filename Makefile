# The two everyday commands: `make run` and `make test`. Both install what is missing first, each
# only what it needs (scripts/deps GROUP...).
BUILD_DIR ?= build
TEST_BUILD_DIR ?= build-test
BENCH_BUILD_DIR ?= build-bench
FUZZ_BUILD_DIR ?= build-fuzz
WINDOWS_BUILD_DIR ?= build-windows
PACKAGE_BUILD_DIR ?= build-package
BUILD_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
JOBS ?= $(shell nproc)

.PHONY: all run test bench fuzz windows windows-check windows-package package package-check clean

all: run

run:
	@scripts/deps run
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_TESTS=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS) --target quorvane
	$(BUILD_DIR)/app/quorvane

test:
	@scripts/deps run test
	cmake -S . -B $(TEST_BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_SANITIZE=ON
	cmake --build $(TEST_BUILD_DIR) -j $(JOBS)
	cd $(TEST_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench:
	@scripts/deps run test bench
	cmake -S . -B $(BENCH_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=ON
	cmake --build $(BENCH_BUILD_DIR) -j $(JOBS)
	scripts/run-benchmarks $(BENCH_BUILD_DIR)

fuzz:
	@scripts/deps run fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_FUZZ=ON
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS)
	scripts/run-fuzzers $(FUZZ_BUILD_DIR)

# quorvane.exe for 32-bit Windows, cross-built with MinGW-w64; the check runs it under Wine.
windows:
	@scripts/deps windows
	cmake -S . -B $(WINDOWS_BUILD_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
	    -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS) --target quorvane

windows-check: windows
	@scripts/deps windows-check
	cmake --build $(WINDOWS_BUILD_DIR) -j $(JOBS) --target gbk_bridge_tests live_region_check
	scripts/windows-check $(WINDOWS_BUILD_DIR)/app/quorvane.exe \
	    $(WINDOWS_BUILD_DIR)/tests/platform/windows/gbk_bridge_tests.exe \
	    $(WINDOWS_BUILD_DIR)/tests/platform/windows/live_region_check.exe

# The portable release: $(WINDOWS_BUILD_DIR)/quorvane-<version>-win32.zip.
windows-package: windows
	cmake --build $(WINDOWS_BUILD_DIR) --target windows-package

# quorvane_VERSION_ARCH.deb in $(PACKAGE_BUILD_DIR), built with all of Debian's hardening flags; the
# check validates it, installs it with apt, starts it, and removes it again.
package:
	@scripts/deps run package
	cmake -S . -B $(PACKAGE_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF \
	    -DCMAKE_INSTALL_PREFIX=/usr \
	    "-DCMAKE_C_FLAGS=$$($(BUILD_FLAGS) CPPFLAGS) $$($(BUILD_FLAGS) CFLAGS)" \
	    "-DCMAKE_CXX_FLAGS=$$($(BUILD_FLAGS) CPPFLAGS) $$($(BUILD_FLAGS) CXXFLAGS)" \
	    "-DCMAKE_EXE_LINKER_FLAGS=$$($(BUILD_FLAGS) LDFLAGS)" \
	    "-DCMAKE_MODULE_LINKER_FLAGS=$$($(BUILD_FLAGS) LDFLAGS)"
	cmake --build $(PACKAGE_BUILD_DIR) -j $(JOBS)
	cd $(PACKAGE_BUILD_DIR) && cpack

package-check: package
	@scripts/deps package-check
	scripts/check-package $(PACKAGE_BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(TEST_BUILD_DIR) $(BENCH_BUILD_DIR) $(FUZZ_BUILD_DIR) $(WINDOWS_BUILD_DIR)
	rm -rf $(PACKAGE_BUILD_DIR)
