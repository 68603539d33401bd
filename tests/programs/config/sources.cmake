# CFGTEST.EXE: the configuration file, its application and the environment
# block on real DOS, for the DOSBox tests.
dos_program(CFGTEST STACK 4096
    SOURCES
        ${RUNTIME_PURE_SOURCES} ${RUNTIME_DOS_SOURCES}
        config/config_file.cpp config/config_file_dos.cpp config/file_save.cpp config/file_store_dos.cpp
        config/apply_config.cpp config/apply_config_dos.cpp
        config/tools.cpp config/project_state.cpp
        tests/programs/config/main.cpp)
