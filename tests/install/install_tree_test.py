"""Installs the build into a scratch folder (DESTDIR, prefix /usr) and checks
what a desktop and a software centre will find there."""

import configparser
import gzip
import os
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

APP_ID = "org.kestrova.Lumivane"
PREFIX = "/usr"
DOC = "share/doc/kestrova-lumivane/"
# English pages, and the clock's German one.
MANUAL_PAGES = ("share/man/man1/kestrova_lumivane.1.gz", "share/man/man1/lumivane-format.1.gz",
                "share/man/man1/lumivane-feed.1.gz", "share/man/de/man1/kestrova_lumivane.1.gz")


class InstalledTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.destdir = tempfile.mkdtemp(prefix="lumivane-install-")
        env = dict(os.environ, DESTDIR=cls.destdir)
        result = subprocess.run(["cmake", "--install", os.environ["LUMIVANE_BUILD_DIR"],
                                 "--prefix", PREFIX], env=env, capture_output=True, text=True)
        if result.returncode != 0:
            shutil.rmtree(cls.destdir)
            raise AssertionError("install failed:\n" + result.stdout + result.stderr)
        cls.root = cls.destdir + PREFIX

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.destdir)

    def path(self, relative):
        return os.path.join(self.root, relative)

    def desktop_entry(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(self.path(f"share/applications/{APP_ID}.desktop"), encoding="utf-8")
        return entry["Desktop Entry"]

    def run_tool(self, *command):
        result = subprocess.run(command, capture_output=True, text=True)
        return result.returncode, (result.stdout + result.stderr).strip()

    def test_the_expected_files_and_nothing_of_the_build_tree(self):
        for program in ("kestrova_lumivane", "lumivane-format", "lumivane-feed"):
            with self.subTest(program=program):
                self.assertTrue(os.access(self.path("bin/" + program), os.X_OK))
        for data in (f"share/applications/{APP_ID}.desktop",
                     f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
                     f"share/metainfo/{APP_ID}.metainfo.xml",
                     DOC + "copyright", DOC + "changelog.gz") + MANUAL_PAGES:
            with self.subTest(data=data):
                self.assertTrue(os.path.isfile(self.path(data)))
        # That marker would make an installed program keep its settings
        # beside itself.
        installed = [name for _, _, files in os.walk(self.destdir) for name in files]
        self.assertNotIn("kestrova-lumivane-build-tree", installed)
        self.assertNotIn("config.ini", installed)

    def test_the_validators_pass(self):
        desktop = self.path(f"share/applications/{APP_ID}.desktop")
        metainfo = self.path(f"share/metainfo/{APP_ID}.metainfo.xml")
        for command in (["desktop-file-validate", desktop],
                        ["appstreamcli", "validate", "--no-net", metainfo],
                        # The tree as a whole: the launchable's desktop entry is there.
                        ["appstreamcli", "validate-tree", "--no-net", self.root]):
            with self.subTest(command=command[:2]):
                code, output = self.run_tool(*command)
                self.assertEqual(code, 0, output)
                self.assertNotRegex(output, r"(?m)^\s*(E|W):|error:|warning:")

    def test_the_desktop_entry_starts_the_installed_program_with_its_icon(self):
        entry = self.desktop_entry()
        program = entry["Exec"].split()[0]
        self.assertEqual(program, PREFIX + "/bin/kestrova_lumivane")
        self.assertTrue(os.access(self.destdir + program, os.X_OK))
        self.assertEqual(entry["Icon"], APP_ID)
        self.assertTrue(os.path.isfile(
            self.path(f"share/icons/hicolor/scalable/apps/{entry['Icon']}.svg")))
        component = ElementTree.parse(self.path(f"share/metainfo/{APP_ID}.metainfo.xml"))
        self.assertEqual(component.findtext("id"), APP_ID)
        self.assertEqual(component.findtext("launchable"), APP_ID + ".desktop")

    def test_the_release_is_the_one_built(self):
        version = os.environ["LUMIVANE_VERSION"]
        component = ElementTree.parse(self.path(f"share/metainfo/{APP_ID}.metainfo.xml"))
        self.assertEqual(component.find("releases/release").get("version"), version)
        with gzip.open(self.path(DOC + "changelog.gz"), "rt", encoding="utf-8") as changelog:
            self.assertTrue(changelog.readline().startswith(f"kestrova-lumivane ({version})"))

    def test_the_manual_pages_render_without_warnings(self):
        if not shutil.which("man"):
            self.skipTest("man is not installed")
        for page in MANUAL_PAGES:
            with self.subTest(page=page):
                result = subprocess.run(
                    ["man", "--warnings", "-E", "UTF-8", "-l", self.path(page)],
                    env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8", MAN_DISABLE_SECCOMP="1"),
                    capture_output=True, text=True)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, "")
                name = os.path.basename(page).split(".")[0]
                self.assertRegex(result.stdout, name + r"\s+- ")

if __name__ == "__main__":
    unittest.main()
