<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>QTXTab</name>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Serveur</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Login user name</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>No notifications for policy conflicts</source>
        <translation>Aucune notification en cas de conflit de règles</translation>
    </message>
    <message>
        <source>Continue printing</source>
        <translation>Poursuivre l&apos;impression</translation>
    </message>
    <message>
        <source>Cancel printing</source>
        <translation>Annuler l&apos;impression</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>Server, Port, and Login user information must be filled out.</source>
        <translation>Les champs Serveur, Port et Nom d&apos;utilisateur doivent être renseignés.</translation>
    </message>
    <message>
        <source>You must click Verify after making changes.</source>
        <translation>Vous devez cliquer sur Vérifier après avoir fait des modifications.</translation>
    </message>
    <message>
        <source>Login failed. The user name or password you entered is incorrect.</source>
        <translation>Échec de la connexion. Le nom d&apos;utilisateur ou le mot de passe saisi est incorrect.</translation>
    </message>
    <message>
        <source>Unable to connect to the server.</source>
        <translation>Impossible de se connecter au serveur.</translation>
    </message>
    <message>
        <source>Server and user credentials have been authenticated and policies have been applied.</source>
        <translation>Le serveur et les identifiants de l&apos;utilisateur ont été authentifiés et les règles ont été appliquées.</translation>
    </message>
    <message>
        <source>Credentials and policies will be checked again during printing.</source>
        <translation>Les identifiants et les règles seront à nouveau vérifiés lors de l&apos;impression.</translation>
    </message>
    <message>
        <source>You do not have permission to print.</source>
        <translation>Vous n&apos;avez pas l&apos;autorisation d&apos;imprimer.</translation>
    </message>
    <message>
        <source>The identity of the server could not be confirmed.</source>
        <translation>L&apos;identité du serveur n&apos;a pas pu être confirmée.</translation>
    </message>
    <message>
        <source>The identity of the server %1 could not be confirmed:</source>
        <translation>L&apos;identité du serveur %1 n&apos;a pas pu être confirmée&#xa0;:</translation>
    </message>
    <message>
        <source>It differs from the certificate trusted before for this server.</source>
        <translation>Son certificat diffère de celui approuvé auparavant pour ce serveur.</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint of its certificate:</source>
        <translation>Empreinte SHA-256 de son certificat&#xa0;:</translation>
    </message>
    <message>
        <source>Nothing has been sent to the server. Trust this certificate only if you know that it belongs to the server; it is then accepted for this server from now on.</source>
        <translation>Rien n&apos;a été envoyé au serveur. Ne faites confiance à ce certificat que si vous savez qu&apos;il appartient au serveur&#xa0;; il sera alors accepté pour ce serveur à l&apos;avenir.</translation>
    </message>
    <message>
        <source>Trust this certificate</source>
        <translation>Faire confiance à ce certificat</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>%1 (%2 certificates)</source>
        <translation>%1 (%2 certificats)</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>La réponse du serveur n&apos;a pas pu être lue.</translation>
    </message>
</context>
<context>
    <name>zcurl</name>
    <message>
        <source>The server did not answer in time.</source>
        <translation>Le serveur n&apos;a pas répondu à temps.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was not accepted:</source>
        <translation>Le certificat du serveur n&apos;a pas été accepté&#xa0;:</translation>
    </message>
    <message>
        <source>The server answered with status %1.</source>
        <translation>Le serveur a répondu avec le statut %1.</translation>
    </message>
    <message>
        <source>The headers of the answer are larger than %1 KiB.</source>
        <translation>Les en-têtes de la réponse dépassent %1 Kio.</translation>
    </message>
    <message>
        <source>The answer is larger than %1 KiB.</source>
        <translation>La réponse dépasse %1 Kio.</translation>
    </message>
    <message>
        <source>The connection ended before the whole answer had arrived.</source>
        <translation>La connexion s&apos;est terminée avant que la réponse complète ne soit arrivée.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid HTTP.</source>
        <translation>La réponse du serveur n&apos;est pas du HTTP valide.</translation>
    </message>
    <message>
        <source>The certificate&apos;s key is too short (%1 bits).</source>
        <translation>La clé du certificat est trop courte (%1 bits).</translation>
    </message>
    <message>
        <source>The certificate is signed with a weak algorithm.</source>
        <translation>Le certificat est signé avec un algorithme faible.</translation>
    </message>
    <message>
        <source>The certificate does not meet this system&apos;s security requirements.</source>
        <translation>Le certificat ne satisfait pas aux exigences de sécurité de ce système.</translation>
    </message>
    <message>
        <source>The server must be a host name or an IP address.</source>
        <translation>Le serveur doit être un nom d&apos;hôte ou une adresse IP.</translation>
    </message>
    <message>
        <source>The port must be a number from 1 to 65535.</source>
        <translation>Le port doit être un nombre compris entre 1 et 65535.</translation>
    </message>
    <message>
        <source>The headers and chunk framing of the answer are larger than %1 KiB.</source>
        <translation>Les en-têtes et le découpage en blocs de la réponse dépassent %1 Kio.</translation>
    </message>
    <message>
        <source>The certificate of the authority that issued it cannot be found.</source>
        <translation>Le certificat de l&apos;autorité qui l&apos;a délivré est introuvable.</translation>
    </message>
    <message>
        <source>The certificate&apos;s signature cannot be read.</source>
        <translation>La signature du certificat est illisible.</translation>
    </message>
    <message>
        <source>The public key of the certificate&apos;s issuer cannot be read.</source>
        <translation>La clé publique de l&apos;émetteur du certificat est illisible.</translation>
    </message>
    <message>
        <source>The certificate&apos;s signature is not valid.</source>
        <translation>La signature du certificat n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>The certificate is not valid yet.</source>
        <translation>Le certificat n&apos;est pas encore valide.</translation>
    </message>
    <message>
        <source>The certificate has expired.</source>
        <translation>Le certificat a expiré.</translation>
    </message>
    <message>
        <source>The certificate&apos;s start of validity is not a valid date.</source>
        <translation>Le début de validité du certificat n&apos;est pas une date valide.</translation>
    </message>
    <message>
        <source>The certificate&apos;s end of validity is not a valid date.</source>
        <translation>La fin de validité du certificat n&apos;est pas une date valide.</translation>
    </message>
    <message>
        <source>The certificate is self-signed and not trusted.</source>
        <translation>Le certificat est auto-signé et n&apos;est pas reconnu comme fiable.</translation>
    </message>
    <message>
        <source>The certificate chain ends in a self-signed certificate that is not trusted.</source>
        <translation>La chaîne de certificats se termine par un certificat auto-signé qui n&apos;est pas reconnu comme fiable.</translation>
    </message>
    <message>
        <source>The authority that issued the certificate is not among the trusted ones.</source>
        <translation>L&apos;autorité qui a délivré le certificat ne fait pas partie des autorités reconnues.</translation>
    </message>
    <message>
        <source>The certificate cannot be verified.</source>
        <translation>Le certificat ne peut pas être vérifié.</translation>
    </message>
    <message>
        <source>The certificate has been revoked.</source>
        <translation>Le certificat a été révoqué.</translation>
    </message>
    <message>
        <source>An authority&apos;s certificate in the chain is not valid.</source>
        <translation>Le certificat d&apos;une autorité de la chaîne n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>The certificate chain is longer than its authorities allow.</source>
        <translation>La chaîne de certificats est plus longue que ses autorités ne le permettent.</translation>
    </message>
    <message>
        <source>The certificate is not meant to identify a server.</source>
        <translation>Le certificat n&apos;est pas destiné à identifier un serveur.</translation>
    </message>
    <message>
        <source>The authority is not trusted to identify servers.</source>
        <translation>L&apos;autorité n&apos;est pas reconnue pour identifier des serveurs.</translation>
    </message>
    <message>
        <source>The authority is marked as never to identify servers.</source>
        <translation>L&apos;autorité est marquée comme ne devant jamais identifier de serveurs.</translation>
    </message>
    <message>
        <source>The certificate does not match the authority that should have issued it.</source>
        <translation>Le certificat ne correspond pas à l&apos;autorité qui aurait dû le délivrer.</translation>
    </message>
    <message>
        <source>The server presented no certificate.</source>
        <translation>Le serveur n&apos;a présenté aucun certificat.</translation>
    </message>
    <message>
        <source>The certificate was not issued for the server&apos;s name or address.</source>
        <translation>Le certificat n&apos;a pas été délivré pour le nom ou l&apos;adresse du serveur.</translation>
    </message>
    <message>
        <source>Secure connections are not available on this system.</source>
        <translation>Les connexions sécurisées ne sont pas disponibles sur ce système.</translation>
    </message>
    <message>
        <source>The certificate is on the list of certificates never to be trusted.</source>
        <translation>Le certificat figure sur la liste des certificats auxquels il ne faut jamais se fier.</translation>
    </message>
    <message>
        <source>The connection through the proxy server failed.</source>
        <translation>La connexion par le serveur proxy a échoué.</translation>
    </message>
    <message>
        <source>The server refused the connection.</source>
        <translation>Le serveur a refusé la connexion.</translation>
    </message>
    <message>
        <source>The server closed the connection.</source>
        <translation>Le serveur a fermé la connexion.</translation>
    </message>
    <message>
        <source>The server&apos;s host name was not found.</source>
        <translation>Le nom d&apos;hôte du serveur est introuvable.</translation>
    </message>
    <message>
        <source>The system does not allow the connection.</source>
        <translation>Le système n&apos;autorise pas la connexion.</translation>
    </message>
    <message>
        <source>The system has no resources left for the connection.</source>
        <translation>Le système n&apos;a plus de ressources pour la connexion.</translation>
    </message>
    <message>
        <source>The connection timed out.</source>
        <translation>Le délai de connexion a expiré.</translation>
    </message>
    <message>
        <source>The network cannot be reached.</source>
        <translation>Le réseau est inaccessible.</translation>
    </message>
    <message>
        <source>The secure connection could not be set up.</source>
        <translation>La connexion sécurisée n&apos;a pas pu être établie.</translation>
    </message>
    <message>
        <source>The TLS library failed.</source>
        <translation>La bibliothèque TLS a échoué.</translation>
    </message>
    <message>
        <source>The server asks for a client certificate, which this application does not send.</source>
        <translation>Le serveur demande un certificat client, que cette application n&apos;envoie pas.</translation>
    </message>
    <message>
        <source>The answer is compressed or coded in a way this application does not read.</source>
        <translation>La réponse est compressée ou codée d&apos;une manière que cette application ne sait pas lire.</translation>
    </message>
    <message>
        <source>The server&apos;s host name could not be looked up in time.</source>
        <translation>Le nom d&apos;hôte du serveur n&apos;a pas pu être résolu à temps.</translation>
    </message>
    <message>
        <source>The name server did not answer in time.</source>
        <translation>Le serveur de noms n&apos;a pas répondu à temps.</translation>
    </message>
</context>
</TS>
