"""Builds the Debian package of this build with CPack and checks it with
lintian, as Debian's archive would: no error and no warning."""

import glob
import os
import shutil
import subprocess
import tempfile
import unittest


class PackageLint(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not shutil.which("lintian"):
            raise unittest.SkipTest("lintian is not installed")
        cls.folder = tempfile.mkdtemp(prefix="lumivane-package-")
        build = os.environ["LUMIVANE_BUILD_DIR"]
        # A folder of its own, so that a package built by hand is not touched.
        result = subprocess.run(["cpack", "-G", "DEB", "--config",
                                 os.path.join(build, "CPackConfig.cmake"), "-B", cls.folder],
                                capture_output=True, text=True)
        packages = glob.glob(os.path.join(cls.folder, "*.deb"))
        if result.returncode != 0 or len(packages) != 1:
            shutil.rmtree(cls.folder)
            raise AssertionError("cpack failed:\n" + result.stdout + result.stderr)
        cls.package = packages[0]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def test_lintian_finds_no_error_and_no_warning(self):
        result = subprocess.run(
            ["lintian", "--fail-on", "error,warning", "--display-info", self.package],
            capture_output=True, text=True)
        # The informational tags are shown, not failed on.
        print(result.stdout, end="")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotRegex(result.stdout, r"(?m)^[EW]: ")

    def test_what_lintian_cannot_see_is_there_too(self):
        # The German manual page beside the English one that lintian asks for.
        listing = subprocess.run(["dpkg-deb", "--contents", self.package], check=True,
                                 capture_output=True, text=True).stdout
        self.assertRegex(listing, r"(?m) \./usr/share/man/de/man1/kestrova_lumivane\.1\.gz$")
        depends = subprocess.run(["dpkg-deb", "--field", self.package, "Depends"], check=True,
                                 capture_output=True, text=True).stdout
        # Loaded at run time, so no tool finds it in the program.
        self.assertIn("libcurl4", depends)


if __name__ == "__main__":
    unittest.main()
